// Choosing the screens' kept layer.
#include "platform/render/ScreenLayer.h"

#include <cmath>
#include <cstring>

namespace {
// Every field is a float: equal bytes are an equal instance, and nothing is padding.
static_assert(sizeof(DrawInstance) == 36 * sizeof(float));
bool Same(const DrawInstance& a, const DrawInstance& b) { return std::memcmp(&a, &b, sizeof(DrawInstance)) == 0; }
}  // namespace

bool ScreenLayer::CanLift(const DrawInstance* screens, std::size_t count) {
  _bounds.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The unit quad through the model matrix, a pixel wider for the rasterizer's rounding.
    const glm::mat4& m = screens[i].model;
    const float hx = 0.5f * (std::abs(m[0].x) + std::abs(m[1].x)) + 1.0f;
    const float hy = 0.5f * (std::abs(m[0].y) + std::abs(m[1].y)) + 1.0f;
    _bounds[i] = {m[3].x - hx, m[3].y - hy, m[3].x + hx, m[3].y + hy};
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!_marks[i]) continue;
    const Bounds& a = _bounds[i];
    for (std::size_t j = i + 1; j < count; ++j) {
      const Bounds& b = _bounds[j];
      if (!_marks[j] && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) return false;
    }
  }
  return true;
}

bool ScreenLayer::KeptLayerFits(const DrawInstance* screens, std::size_t count) {
  // The layer's instances must all be there, unchanged and in order; the rest are extra.
  _marks.assign(count, false);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (kept < _layer.size() && Same(screens[i], _layer[kept])) {
      ++kept;
    } else {
      _marks[i] = true;
    }
  }
  if (kept != _layer.size() || !CanLift(screens, count)) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (_marks[i]) _over.push_back(screens[i]);
  return true;
}

ScreenLayer::Use ScreenLayer::Rebuild(const DrawInstance* screens, std::size_t count) {
  _valid = false;
  _layer.clear();
  _over.clear();
  // What held since the last frame goes into the layer; with a different count nothing is
  // known to hold, and this frame draws everything over.
  if (_last.size() != count) {
    _over.assign(screens, screens + count);
    return Use::NONE;
  }
  _marks.assign(count, false);
  std::size_t first = count;
  for (std::size_t i = 0; i < count; ++i)
    if (!Same(screens[i], _last[i])) {
      _marks[i] = true;
      if (first == count) first = i;
    }
  // What changed lies under something that did not: everything from the first change on is
  // drawn over, in order.
  if (first < count && !CanLift(screens, count))
    for (std::size_t i = first; i < count; ++i) _marks[i] = true;
  for (std::size_t i = 0; i < count; ++i) (_marks[i] ? _over : _layer).push_back(screens[i]);
  if (_layer.empty()) return Use::NONE;
  _valid = true;
  return Use::REBUILD;
}

ScreenLayer::Use ScreenLayer::Plan(const DrawInstance* screens, std::size_t count) {
  _over.clear();
  Use use = Use::NONE;
  if (_valid && KeptLayerFits(screens, count)) {
    use = Use::KEEP;
    // Something drawn over the layer has held since the last frame (a screen came up, a label
    // changed once): one rebuild takes it in, rather than a draw for it in every frame after.
    if (!_over.empty() && _last.size() == count) {
      std::size_t changed = 0;
      for (std::size_t i = 0; i < count; ++i) changed += Same(screens[i], _last[i]) ? 0 : 1;
      if (_over.size() > changed) use = Rebuild(screens, count);
    }
  } else {
    use = Rebuild(screens, count);
  }
  _last.assign(screens, screens + count);
  return use;
}
