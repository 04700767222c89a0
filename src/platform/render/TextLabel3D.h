// A text label placed in the scene (modifier signs, pop numbers), facing the camera.
#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/scene/Component.h"

class TextLabel3D : public Component {
 public:
  std::string text;
  Color color = Color::White();
  float height = 0.5f;  // letter height in scene units
  bool outline = true;
};
