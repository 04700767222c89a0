// A short-lived pop-up (a number over a tube): gone 0.5 seconds after its first frame, or at
// once when it is disabled.
#pragma once
#include "platform/scene/Component.h"

class PopNumber : public Component {
 public:
  static constexpr float LIFETIME = 0.5f;

  void OnFirstFrame() override;
  void OnDisable() override;
  void DestroyMe();
};
