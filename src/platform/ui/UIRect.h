// A rectangle of the screen layout. It is placed inside its parent rectangle (the nearest
// ancestor with a UIRect, else the canvas) by anchors, a pivot, an anchored position and a size,
// all in reference pixels of the canvas (see Canvas.h); it never reads the scene object's world
// transform. Screen rectangles come out in screen pixels, origin at the lower left, like Input.
//
//   anchorMin, anchorMax  corners of the anchor box, as fractions (0..1) of the parent; equal
//                         anchors pin the rect to one point, different ones stretch it.
//   pivot                 the rect's own reference point, as fractions of its size.
//   anchoredPosition      offset of the pivot from its place in the anchor box.
//   size                  added to the anchor box's extent: with equal anchors, the rect's size.
//
// The object's local rotation about z and local scale (x, y) turn and scale the drawing about
// the pivot (decorations such as a spinning glow); layout and hit testing use the plain rect.
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class Canvas;

struct UIRectangle {
  float x = 0, y = 0, width = 0, height = 0;  // lower left corner and size
  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const glm::vec2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class UIRect : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 size{100.0f, 100.0f};

  // Layout helpers for content code.
  // Pinned to one anchor point (pivot there too) with an offset and a size.
  UIRect& Pin(const glm::vec2& anchor, const glm::vec2& offset, const glm::vec2& rectSize);
  // Stretched over the parent with insets (left, bottom, right, top) in reference pixels.
  UIRect& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // In the canvas's reference pixels.
  UIRectangle CanvasRect() const;
  // The pivot's place; setting it moves the rect (its anchored position) so the pivot lands there.
  glm::vec2 CanvasPosition() const;
  void SetCanvasPosition(const glm::vec2& canvasPoint);

  // In screen pixels.
  UIRectangle ScreenRect() const;
  glm::vec2 ScreenCenter() const { return ScreenRect().Center(); }

  // The canvas this rect is laid out in, or null when it sits outside every canvas (it is then
  // laid out on the default reference over the whole screen).
  Canvas* GetCanvas() const;
  float ScaleFactor() const;
  // A screen point (pixels) in this rect's canvas space, and that space's extent.
  glm::vec2 ScreenToCanvas(const glm::vec2& screenPoint) const { return screenPoint / ScaleFactor(); }
  glm::vec2 CanvasSize() const;

 private:
  UIRectangle ParentCanvasRect() const;
};
