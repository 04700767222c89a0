// Colours a death effect like the figure that died: the particle effect on its own object and
// on its direct children (deeper ones keep their colour). The effect removes itself one second
// after it was created; a pooled copy goes back to its pool instead, and its second starts again
// each time it is taken.
#pragma once
#include "platform/Color.h"
#include "platform/scene/Component.h"

class SetPatricleColor : public Component {
 public:
  static constexpr float LIFETIME = 1.0f;

  void OnEnable() override;
  void SetColor(Color color);
  void DestroyMe();
};
