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

// The band drawn around outlined letters: a deep shade of the letters' own colour, so every
// label reads on any sky, made darker still (or light, for dark letters) where that shade would
// leave the letters less than 4.5:1 against it.
Color LabelOutlineColor(const Color& letters);
