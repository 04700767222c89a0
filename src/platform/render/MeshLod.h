// Lighter versions of a model for when it is drawn small: the game names, for a model, a lighter
// one and the on-screen height (pixels) under which it is drawn instead; the renderer picks by
// the height the model is projected to, for every renderer that draws the model. Chains work: a
// lighter model may have a lighter one.
// The lightest step may be a card: a flat picture of the model's front in its x-y plane, which
// the renderer turns to face the camera and spreads over the part of the screen the model's own
// box would cover from there (RenderList). A few dozen triangles stand for a solid's hundred,
// where the solid is a handful of pixels and the eye reads only its outline and colour.
#pragma once
#include <string>

class MeshLod {
 public:
  // Registers before the first draw, as MeshRegistry::Add; a model given twice keeps its first.
  // `lighterIsCard` marks the lighter model as a card. What a card holds in front of its plane
  // (z > 0, a face) is the model's front: when the model turns its back to the camera the card is
  // mirrored across its plane, and that sits behind it, hidden.
  static void Add(std::string model, std::string lighter, float belowPixels, bool lighterIsCard = false);
  // The model (index from MeshRegistry::IndexOf) to draw for model `mesh` shown `pixels` tall.
  static int Pick(int mesh, float pixels);
  // Whether model `mesh` has a lighter one: only those are measured on screen.
  static bool HasLighter(int mesh);
  static bool IsCard(int mesh);
};
