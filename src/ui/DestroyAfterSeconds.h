// Removes its object `seconds` whole seconds of game time after it was created.
#pragma once
#include "platform/scene/Component.h"

class DestroyAfterSeconds : public Component {
 public:
  int seconds = 0;

  void OnCreate() override;
};
