// A marker component of the settings gear; its first-frame and frame steps do nothing.
#pragma once
#include "platform/scene/Component.h"

class GearInfo : public Component {};
