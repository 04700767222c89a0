// A marker component of collectible pickups; its first-frame and frame steps do nothing.
#pragma once
#include "platform/scene/Component.h"

class Collectible : public Component {};
