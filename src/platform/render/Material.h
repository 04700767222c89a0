// A material: a colour and how it blends. Renderers hold their own copy, so recolouring one
// figure never recolours another.
#pragma once
#include <string>

#include "platform/Color.h"

struct Material {
  std::string name = "Default";
  Color color = Color::White();
  // Alpha of the colour shows as transparency (fading figures, arrows, the curtain).
  bool transparent = false;
  // Drawn without light (labels, arrows, sky-tinted fog).
  bool unlit = false;
};
