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
  // The least contrast of the letters against their outline; a label that must stand out on
  // anything (a pop number, a head count over a crowd) asks for more.
  float outlineContrast = 4.5f;
};

// The band drawn around outlined letters: a deep shade of the letters' own colour, so every
// label reads on any sky, made darker still (or light, for dark letters) where that shade would
// leave the letters less than 4.5:1 against it.
// `minContrast` above 4.5 darkens the band further, as far as it goes, and never below 4.5.
Color LabelOutlineColor(const Color& letters, double minContrast = 4.5);
