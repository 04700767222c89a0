// The root of a set of screens: lays them out on a portrait reference of 1080 x 1920 pixels and
// scales that reference to the real screen (Screen::Width/Height). Every UIRect below a canvas
// is placed in the canvas's space: reference pixels, origin at the lower left, like Input.
//
// Scaling keeps the whole reference visible: the factor is the smaller of width / 1080 and
// height / 1920, and the canvas's space grows along the other axis (a taller phone gets a taller
// canvas, so rects anchored to the top and bottom edges move apart rather than off screen).
//
// For the renderer: draw every enabled canvas of the scene in `DrawOrder`, walking each canvas's
// children depth first in order (later siblings and deeper children in front), skipping objects
// that are not active; on each object draw its UIImage, then its UILabel, in UIRect::ScreenRect.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"

class Scene;

class Canvas : public Component {
 public:
  static constexpr float REFERENCE_WIDTH = 1080.0f;
  static constexpr float REFERENCE_HEIGHT = 1920.0f;
  // Things that move across the screens are given speeds in scene units per second (the coins);
  // on the screens one unit is this many reference pixels, so a flight keeps its feel.
  static constexpr float PIXELS_PER_UNIT = 50.0f;

  glm::vec2 referenceSize{REFERENCE_WIDTH, REFERENCE_HEIGHT};
  // Canvases with a higher order are drawn and hit-tested in front (the ads overlay sits on top).
  int sortOrder = 0;

  // Screen pixels per reference pixel.
  float ScaleFactor() const;
  // The canvas's own size in reference pixels (the screen divided by the scale factor).
  glm::vec2 Size() const;
  glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint) const { return canvasPoint * ScaleFactor(); }
  glm::vec2 ScreenToCanvas(const glm::vec2& screenPoint) const { return screenPoint / ScaleFactor(); }

  // The same sums for a reference size without a canvas component (rects outside any canvas).
  static float ScaleFactorFor(const glm::vec2& referenceSize);

  // Enabled canvases of the scene, back to front (sortOrder, then the order they were enabled).
  // The second form refills the caller's list, so a renderer's steady frame allocates nothing.
  static std::vector<Canvas*> DrawOrder(const Scene& scene);
  static void DrawOrder(const Scene& scene, std::vector<Canvas*>& out);

  void OnEnable() override;
  void OnDisable() override;
};
