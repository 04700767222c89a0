// Lighter versions of a model for when it is drawn small: the game names, for a model, a lighter
// one and the on-screen height (pixels) under which it is drawn instead; the renderer picks by
// the height the model is projected to, for every renderer that draws the model. Chains work: a
// lighter model may have a lighter one.
#pragma once
#include <string>

class MeshLod {
 public:
  // Registers before the first draw, as MeshRegistry::Add; a model given twice keeps its first.
  static void Add(std::string model, std::string lighter, float belowPixels);
  // The model (index from MeshRegistry::IndexOf) to draw for model `mesh` shown `pixels` tall.
  static int Pick(int mesh, float pixels);
  // Whether model `mesh` has a lighter one: only those are measured on screen.
  static bool HasLighter(int mesh);
};
