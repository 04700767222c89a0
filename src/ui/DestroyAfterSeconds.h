// Removes its scene object a whole number of seconds after creation (confetti bursts).
#pragma once
#include "platform/scene/Component.h"

class DestroyAfterSeconds : public Component {
 public:
  int seconds = 2;
  void OnCreate() override;
};
