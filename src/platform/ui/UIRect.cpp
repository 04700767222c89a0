// Layout maths of screen rectangles: anchor box, size, pivot, and the canvas's scale.
#include "platform/ui/UIRect.h"

#include "platform/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace {
// The nearest ancestor (not the object itself) that carries a UIRect or a Canvas.
void FindLayoutParent(const SceneObject* object, const UIRect*& rect, const Canvas*& canvas) {
  rect = nullptr;
  canvas = nullptr;
  // At most one of the two results is set. Both stay null when no ancestor has either component,
  // and a UIRect wins over a Canvas on the same ancestor.
  for (const SceneObject* p = object ? object->Parent() : nullptr; p; p = p->Parent()) {
    if (const auto* r = p->GetComponent<UIRect>()) {
      rect = r;
      return;
    }
    if (const auto* c = p->GetComponent<Canvas>()) {
      canvas = c;
      return;
    }
  }
}
}  // namespace

// Because the pivot equals the anchor, anchor (1, 1) with offset (-20, -20) puts the rect's top
// right corner 20 pixels inside the parent's.
UIRect& UIRect::Pin(const glm::vec2& anchor, const glm::vec2& offset, const glm::vec2& rectSize) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = offset;
  size = rectSize;
  return *this;
}

UIRect& UIRect::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // With the pivot in the middle, insets shift the centre by half their difference.
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  // Negative because size is added to the anchor box: insets of 40 left and 20 right in a 1080
  // wide parent give width 1020, centred at 550, so x runs from 40 to 1060.
  size = {-(left + right), -(bottom + top)};
  return *this;
}

// Unlike FindLayoutParent, this search starts at the object itself and passes over any UIRect on
// the way up.
Canvas* UIRect::GetCanvas() const {
  for (const SceneObject* p = gameObject; p; p = p->Parent())
    if (auto* c = p->GetComponent<Canvas>()) return c;
  return nullptr;
}

float UIRect::ScaleFactor() const {
  if (const Canvas* c = GetCanvas()) return c->ScaleFactor();
  return Canvas::ScaleFactorFor({Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT});
}

glm::vec2 UIRect::CanvasSize() const {
  if (const Canvas* c = GetCanvas()) return c->Size();
  return glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) / ScaleFactor();
}

UIRectangle UIRect::ParentCanvasRect() const {
  const UIRect* rect;
  const Canvas* canvas;
  FindLayoutParent(gameObject, rect, canvas);
  // Recurses up the chain of rects on each call; nothing is cached, so a change to an ancestor
  // shows at the next read.
  if (rect) return rect->CanvasRect();
  // Outside every canvas the default reference is laid over the whole screen.
  const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  const glm::vec2 extent = canvas ? canvas->Size() : screen / ScaleFactor();
  return {0, 0, extent.x, extent.y};
}

UIRectangle UIRect::CanvasRect() const {
  const UIRectangle parent = ParentCanvasRect();
  const glm::vec2 pmin = parent.Min();
  const glm::vec2 pext{parent.width, parent.height};
  const glm::vec2 boxMin = pmin + anchorMin * pext;
  const glm::vec2 boxMax = pmin + anchorMax * pext;
  // Insets larger than the parent collapse the rect to zero extent instead of a negative one.
  const glm::vec2 extent = glm::max(boxMax - boxMin + size, glm::vec2(0.0f));
  // The pivot is used twice: as a fraction of the anchor box here, and of the rect's own extent
  // below.
  const glm::vec2 pivotAt = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
  const glm::vec2 lowerLeft = pivotAt - pivot * extent;
  return {lowerLeft.x, lowerLeft.y, extent.x, extent.y};
}

glm::vec2 UIRect::CanvasPosition() const {
  const UIRectangle r = CanvasRect();
  return r.Min() + pivot * glm::vec2(r.width, r.height);
}

// Parent and extent don't depend on anchoredPosition, so adding the difference moves the pivot
// exactly that far.
void UIRect::SetCanvasPosition(const glm::vec2& canvasPoint) { anchoredPosition += canvasPoint - CanvasPosition(); }

UIRectangle UIRect::ScreenRect() const {
  const UIRectangle r = CanvasRect();
  const float s = ScaleFactor();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}
