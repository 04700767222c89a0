// Choosing the screens' kept layer.
#include "platform/render/ScreenLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Every field is a float: equal bytes are an equal instance, and nothing is padding.
static_assert(sizeof(DrawInstance) == 36 * sizeof(float));
bool Same(const DrawInstance& a, const DrawInstance& b) { return std::memcmp(&a, &b, sizeof(DrawInstance)) == 0; }
}  // namespace

ScreenLayer::Bounds ScreenLayer::QuadBounds(const DrawInstance& d) {
  const glm::mat4& m = d.model;
  const float hx = 0.5f * (std::abs(m[0].x) + std::abs(m[1].x)) + 1.0f;
  const float hy = 0.5f * (std::abs(m[0].y) + std::abs(m[1].y)) + 1.0f;
  return {m[3].x - hx, m[3].y - hy, m[3].x + hx, m[3].y + hy};
}

bool ScreenLayer::CanLift(const DrawInstance* screens, std::size_t count) {
  _bounds.resize(count);
  for (std::size_t i = 0; i < count; ++i) _bounds[i] = QuadBounds(screens[i]);
  for (std::size_t i = 0; i < count; ++i) {
    if (!_marks[i]) continue;
    const Bounds& a = _bounds[i];
    for (std::size_t j = i + 1; j < count; ++j) {
      const Bounds& b = _bounds[j];
      if (!_marks[j] && a.Overlaps(b)) return false;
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

void ScreenLayer::FindChanged() {
  const std::vector<DrawInstance>& before = _before;
  // The two layers matched in order: outside what either holds unmatched, every pixel is covered
  // by the same instances in the same order, and so comes out the same.
  _changed = {0, 0, 0, 0};
  auto add = [&](const Bounds& b) { _changed = _changed.Join(b); };
  // Each of the layer's instances measured once, for the change and for the redraw below.
  _bounds.resize(_layer.size());
  std::size_t old = 0;
  for (std::size_t i = 0; i < _layer.size(); ++i) {
    const DrawInstance& d = _layer[i];
    _bounds[i] = QuadBounds(d);
    std::size_t found = old;
    while (found < before.size() && !Same(before[found], d)) ++found;
    if (found == before.size()) {
      add(_bounds[i]);  // new to the layer
      continue;
    }
    for (; old < found; ++old) add(QuadBounds(before[old]));  // gone from it
    ++old;
  }
  for (; old < before.size(); ++old) add(QuadBounds(before[old]));
  _redraw.clear();
  for (std::size_t i = 0; i < _layer.size(); ++i) {
    const Bounds& b = _bounds[i];
    if (b.Overlaps(_changed)) _redraw.push_back(_layer[i]);
  }
}

ScreenLayer::Use ScreenLayer::Rebuild(const DrawInstance* screens, std::size_t count) {
  // The texture holds the layer as it was only while it is valid.
  const bool held = _valid;
  _valid = false;
  _rebuildWhole = true;
  _before.swap(_layer);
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
  // What changed lies under something that did not. With the layer's texture at hand, all of
  // it goes into the layer, drawn again where it changed (a button that changed colour under its
  // label); without, everything from the first change on is drawn over, in order.
  if (first < count && !CanLift(screens, count)) {
    for (std::size_t i = first; i < count; ++i) _marks[i] = !held;
  }
  for (std::size_t i = 0; i < count; ++i) (_marks[i] ? _over : _layer).push_back(screens[i]);
  if (_layer.empty()) return Use::NONE;
  _valid = true;
  if (held) {
    _rebuildWhole = false;
    FindChanged();
  }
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
