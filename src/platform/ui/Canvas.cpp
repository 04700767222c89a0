// Canvas scaling and the registry of enabled canvases that drawing and hit testing walk.
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Screen.h"
#include "platform/scene/SceneObject.h"

namespace {
std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

float Canvas::ScaleFactorFor(const glm::vec2& reference) {
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  const float rx = reference.x > 0 ? w / reference.x : 1.0f;
  const float ry = reference.y > 0 ? h / reference.y : 1.0f;
  return std::max(std::min(rx, ry), 1e-6f);
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(referenceSize); }

glm::vec2 Canvas::Size() const {
  return glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) / ScaleFactor();
}

void Canvas::DrawOrder(const Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  for (auto* c : EnabledCanvases()) {
    if (&c->GetScene() != &scene || !c->IsActiveAndEnabled()) continue;
    // Insertion keeps equal orders in enabling order; there are only a handful of canvases.
    auto at = out.end();
    while (at != out.begin() && (*(at - 1))->sortOrder > c->sortOrder) --at;
    out.insert(at, c);
  }
}

std::vector<Canvas*> Canvas::DrawOrder(const Scene& scene) {
  std::vector<Canvas*> out;
  DrawOrder(scene, out);
  return out;
}

void Canvas::OnEnable() { EnabledCanvases().push_back(this); }

void Canvas::OnDisable() {
  auto& list = EnabledCanvases();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
