// Colours a figure's death effect to match the figure: the particle effect on its own scene
// object and on its direct children. The effect removes itself one second after it was made.
#pragma once
#include "platform/Color.h"
#include "platform/scene/Component.h"

class SetPatricleColor : public Component {
 public:
  void OnCreate() override;
  void SetColor(Color color);
  void DestroyMe();
};
