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
  // How the surface is shaded beyond its colour: patterns made in the shader from the world
  // position, so no texture is loaded (see the SURFACE_ values).
  int surface = 0;
};

// PLAIN: lit colour. SAND: ground with ripples and grain. PLAZA: a paved round with rings about
// the world's origin. SKY: unlit, the colour lightened into soft cloud banks and a haze. GLASS:
// a bright rim where the surface turns away from the eye. TOON: light in soft steps and a dark
// edge around the silhouette, for figures that stay readable when small.
constexpr int SURFACE_PLAIN = 0, SURFACE_SAND = 1, SURFACE_PLAZA = 2, SURFACE_SKY = 3, SURFACE_GLASS = 4,
              SURFACE_TOON = 5;
