// Ray casts (slab test in each box's local space) and trigger contacts (sweep and prune).
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

void Physics::Add(BoxCollider* collider) {
  if (collider->_slot >= 0) return;
  if (collider->_id == 0) collider->_id = _nextId++;
  collider->_slot = static_cast<std::int32_t>(_colliders.size());
  _colliders.push_back(collider);
  if (collider->_isTrigger) ++_triggers;
  // Room for four overlaps a box, made as boxes join (a level build) rather than in the step in
  // which one crowd first runs into the other, nor looked at in every step.
  _pairs.Reserve(4 * _colliders.size());
  _previousPairs.Reserve(4 * _colliders.size());
  // Doubled when it grows: a reserve of the exact size would move the list for every box added.
  if (_began.capacity() < 4 * _colliders.size()) _began.reserve(std::max(4 * _colliders.size(), 2 * _began.capacity()));
}

void Physics::Remove(BoxCollider* collider) {
  if (collider->_slot < 0 || static_cast<std::size_t>(collider->_slot) >= _colliders.size() ||
      _colliders[static_cast<std::size_t>(collider->_slot)] != collider)
    return;
  _colliders[static_cast<std::size_t>(collider->_slot)] = nullptr;
  collider->_slot = -1;
  ++_removed;
  if (collider->_isTrigger) --_triggers;
}

void Physics::CompactColliders() {
  constexpr std::uint32_t GONE = 0xFFFFFFFFu;
  _newSlot.assign(_colliders.size(), GONE);
  std::size_t w = 0;
  for (std::size_t r = 0; r < _colliders.size(); ++r) {
    BoxCollider* c = _colliders[r];
    if (!c) continue;
    _newSlot[r] = static_cast<std::uint32_t>(w);
    c->_slot = static_cast<std::int32_t>(w);
    _colliders[w++] = c;
  }
  _colliders.resize(w);
  _removed = 0;
  std::size_t kept = 0;
  for (auto& b : _bounds) {
    if (_newSlot[b.slot] == GONE) continue;
    b.slot = _newSlot[b.slot];
    _bounds[kept++] = b;
  }
  _bounds.resize(kept);
}

namespace {
// Distance along a ray (in units of the ray's direction) to an axis-aligned box, or -1.
float SlabTest(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& bmin, const glm::vec3& bmax) {
  float tmin = 0.0f, tmax = std::numeric_limits<float>::max();
  for (int a = 0; a < 3; ++a) {
    if (std::abs(dir[a]) < 1e-12f) {
      if (origin[a] < bmin[a] || origin[a] > bmax[a]) return -1;
      continue;
    }
    float t1 = (bmin[a] - origin[a]) / dir[a];
    float t2 = (bmax[a] - origin[a]) / dir[a];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return -1;
  }
  return tmin;
}
}  // namespace

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A parent's placement, with what bounds its stretch: the squared Frobenius norm of its turn and
// scale (at least the square of the largest stretch) and their determinant.
struct Placement {
  glm::mat4 toWorld{1.0f};
  float norm2 = 3.0f;
  float det = 1.0f;
};

Placement PlacementOf(const glm::mat4& toWorld) {
  const glm::mat3 m(toWorld);
  return {toWorld, glm::dot(m[0], m[0]) + glm::dot(m[1], m[1]) + glm::dot(m[2], m[2]), glm::determinant(m)};
}

// False only for a box the ray passes far from: the distance from the line to the box's middle
// is more than half as much again as the box's reach (its half diagonal under a bound of the
// largest stretch), so the slab test in the box's space could not find it within any rounding.
// Worked out from the object's own position, turn and scale under its parent's placement, without
// the matrices the slab test needs. Boxes squashed nearly flat, or placed by figures that are not
// finite, are always tested.
bool MayHit(const Placement* parent, const SceneObject& object, const BoxCollider& box, const Ray& ray,
            const glm::vec3& dir) {
  const glm::mat3 turn = glm::mat3_cast(object.localRotation);
  const glm::vec3& scale = object.localScale;
  const glm::mat3 local(turn[0] * scale.x, turn[1] * scale.y, turn[2] * scale.z);
  float norm2 = glm::dot(local[0], local[0]) + glm::dot(local[1], local[1]) + glm::dot(local[2], local[2]);
  float det = glm::determinant(local);
  glm::vec3 centre = local * box.center + object.localPosition;
  if (parent) {
    norm2 *= parent->norm2;
    det *= parent->det;
    centre = glm::vec3(parent->toWorld * glm::vec4(centre, 1.0f));
  }
  if (!std::isfinite(norm2) || !std::isfinite(det) || !Finite(centre)) return true;
  // det^2 >= 1e-6 norm^6: no stretch is under a thousandth of the largest.
  if (det * det < 1e-6f * norm2 * norm2 * norm2) return true;
  const glm::vec3 half = box.size * 0.5f;
  const glm::vec3 toCentre = centre - ray.origin;
  const glm::vec3 across = toCentre - dir * glm::dot(toCentre, dir);
  const float reach = 1.5f * std::sqrt(norm2 * glm::dot(half, half)) + 1e-2f;
  return glm::dot(across, across) <= reach * reach;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit) const {
  const glm::vec3 dir = glm::normalize(ray.direction);
  float best = std::numeric_limits<float>::max();
  BoxCollider* bestCollider = nullptr;
  // Boxes of one parent sit together in the list (a tube's meeples, a crowd's figures): the
  // parent's placement is worked out once for them, as LocalToWorld would work it out for each.
  const SceneObject* lastParent = nullptr;
  Placement parentPlacement;
  for (auto* c : _colliders) {
    if (!c || !c->IsActiveAndEnabled()) continue;
    const SceneObject* object = c->gameObject;
    const SceneObject* parent = object->Parent();
    if (parent && parent != lastParent) {
      parentPlacement = PlacementOf(parent->LocalToWorld());
      lastParent = parent;
    }
    if (!MayHit(parent ? &parentPlacement : nullptr, *object, *c, ray, dir)) continue;
    const glm::mat4 toWorld = parent ? parentPlacement.toWorld * object->LocalMatrix() : object->LocalMatrix();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(dir, 0.0f));
    const glm::vec3 half = c->size * 0.5f;
    // The direction is transformed linearly, so t stays a distance along the world ray.
    const float t = SlabTest(o, d, c->center - half, c->center + half);
    if (t >= 0 && t < best) {
      best = t;
      bestCollider = c;
    }
  }
  if (!bestCollider) return false;
  hit.collider = bestCollider;
  hit.distance = best;
  hit.point = ray.origin + dir * best;
  return true;
}

bool Physics::RaycastFromScreen(const glm::vec2& screenPoint, RaycastHit& hit) const {
  Camera* camera = Camera::Main();
  if (!camera) return false;
  return Raycast(camera->ScreenPointToRay(screenPoint), hit);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  const unsigned a = static_cast<unsigned>(layerA) % LAYER_COUNT, b = static_cast<unsigned>(layerB) % LAYER_COUNT;
  if (ignore) {
    _layerMask[a] &= ~(1u << b);
    _layerMask[b] &= ~(1u << a);
  } else {
    _layerMask[a] |= 1u << b;
    _layerMask[b] |= 1u << a;
  }
}

void Physics::Record(const Bounds& a, const Bounds& b) {
  if (a.owner == b.owner) return;
  const std::uint64_t key = (static_cast<std::uint64_t>(std::min(a.id, b.id)) << 32) | std::max(a.id, b.id);
  if (_pairs.Insert(key) && !_previousPairs.Contains(key)) _began.emplace_back(a.collider, b.collider);
}

void Physics::PairSet::Clear() {
  if (_used.size() * 8 < _slots.size())
    for (std::uint32_t i : _used) _slots[i] = 0;
  else
    std::fill(_slots.begin(), _slots.end(), 0);
  _used.clear();
  _count = 0;
}

std::size_t Physics::PairSet::Slot(std::uint64_t key) const {
  // A multiplicative mix: neighbouring ids land far apart.
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (_slots.size() - 1);
}

void Physics::PairSet::Rehash(std::size_t slots) {
  std::vector<std::uint64_t> old;
  old.swap(_slots);
  _slots.assign(slots, 0);
  _used.clear();
  _used.reserve(slots / 2);
  _count = 0;
  for (std::uint64_t key : old)
    if (key) Insert(key);
}

void Physics::PairSet::Reserve(std::size_t keys) {
  std::size_t slots = _slots.empty() ? 1024 : _slots.size();
  while ((keys + 1) * 2 > slots) slots *= 2;
  if (slots > _slots.size()) Rehash(slots);
}

bool Physics::PairSet::Insert(std::uint64_t key) {
  if ((_count + 1) * 2 > _slots.size()) Rehash(_slots.empty() ? 1024 : _slots.size() * 2);
  for (std::size_t i = Slot(key);; i = (i + 1) & (_slots.size() - 1)) {
    if (_slots[i] == key) return false;
    if (_slots[i] == 0) {
      _slots[i] = key;
      _used.push_back(static_cast<std::uint32_t>(i));
      ++_count;
      return true;
    }
  }
}

bool Physics::PairSet::Contains(std::uint64_t key) const {
  if (_slots.empty()) return false;
  for (std::size_t i = Slot(key);; i = (i + 1) & (_slots.size() - 1)) {
    if (_slots[i] == key) return true;
    if (_slots[i] == 0) return false;
  }
}

namespace {
inline bool Overlap(const glm::vec3& amin, const glm::vec3& amax, const glm::vec3& bmin, const glm::vec3& bmax) {
  return bmin.x <= amax.x && bmax.x >= amin.x && bmin.y <= amax.y && bmax.y >= amin.y && bmin.z <= amax.z &&
         bmax.z >= amin.z;
}
}  // namespace

inline void Physics::Test(const Bounds& a, const Bounds& b) {
  if (Overlap(a.min, a.max, b.min, b.max)) Record(a, b);
}

void Physics::SweepWithin(const Group& g, int axis) {
  for (std::size_t i = g.begin; i < g.end; ++i)
    for (std::size_t j = i + 1; j < g.end && _bounds[j].min[axis] <= _bounds[i].max[axis]; ++j) Test(_bounds[i], _bounds[j]);
}

// Two sorted runs walked together: the box with the smaller start is tested against the boxes of
// the other run that start before it ends, then left behind. Every overlapping pair meets once.
void Physics::SweepBetween(const Group& ga, const Group& gb, int axis) {
  std::size_t i = ga.begin, j = gb.begin;
  while (i < ga.end && j < gb.end) {
    if (_bounds[i].min[axis] <= _bounds[j].min[axis]) {
      for (std::size_t k = j; k < gb.end && _bounds[k].min[axis] <= _bounds[i].max[axis]; ++k) Test(_bounds[i], _bounds[k]);
      ++i;
    } else {
      for (std::size_t k = i; k < ga.end && _bounds[k].min[axis] <= _bounds[j].max[axis]; ++k) Test(_bounds[k], _bounds[j]);
      ++j;
    }
  }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
  const unsigned a = static_cast<unsigned>(layerA) % LAYER_COUNT, b = static_cast<unsigned>(layerB) % LAYER_COUNT;
  return (_layerMask[a] & (1u << b)) == 0;
}

namespace {
// Axis-aligned world bounds of a box and the point the crowd spread is measured at.
inline void WorldBounds(const BoxCollider& c, glm::vec3& min, glm::vec3& max, glm::vec3& center) {
  const SceneObject& o = *c.gameObject;
  glm::mat3 linear;
  if (o.Parent()) {
    const glm::mat4 m = o.LocalToWorld();
    linear = glm::mat3(m);
    center = glm::vec3(m * glm::vec4(c.center, 1.0f));
  } else {
    // Figures stand at the root: their placement is enough, without building matrices.
    linear = glm::mat3_cast(o.localRotation);
    linear[0] *= o.localScale.x;
    linear[1] *= o.localScale.y;
    linear[2] *= o.localScale.z;
    center = o.localPosition + linear * c.center;
  }
  const glm::vec3 half = c.size * 0.5f;
  // World extent of the rotated box: |M| * half.
  glm::vec3 extent{0.0f};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) extent[row] += std::abs(linear[col][row]) * half[col];
  min = center - extent;
  max = center + extent;
}
}  // namespace

// Boxes are grouped by (layer, trigger) and each group sorted along the axis. The order of the
// last step is the start: an insertion sort finishes it in one pass when little moved, and gives
// way to a full sort when much did (or the axis changed).
void Physics::SortBounds(int axis) {
  auto less = [axis](const Bounds& a, const Bounds& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.min[axis] != b.min[axis]) return a.min[axis] < b.min[axis];
    return a.id < b.id;
  };
  if (axis == _sortedAxis) {
    std::size_t budget = 8 * _bounds.size() + 64;
    bool finished = true;
    for (std::size_t i = 1; i < _bounds.size() && finished; ++i) {
      if (!less(_bounds[i], _bounds[i - 1])) continue;
      const Bounds moving = _bounds[i];
      std::size_t j = i;
      for (; j > 0 && less(moving, _bounds[j - 1]); --j) {
        _bounds[j] = _bounds[j - 1];
        if (--budget == 0) finished = false;
      }
      _bounds[j] = moving;
    }
    if (finished) return;
  }
  std::sort(_bounds.begin(), _bounds.end(), less);
  _sortedAxis = axis;
}

void Physics::Place(Bounds& b, BoxCollider& c, glm::vec3& sum, glm::vec3& sumSquares) {
  const SceneObject& o = *c.gameObject;
  BoxCollider::Placed& p = c._placed;
  // Boxes of objects with a parent are measured every step: the parent may have moved.
  const bool root = !o.Parent();
  if (!(root && p.known && p.position == o.localPosition && p.rotation == o.localRotation && p.scale == o.localScale &&
        p.center == c.center && p.size == c.size)) {
    WorldBounds(c, p.min, p.max, p.worldCenter);
    p.known = root;
    p.position = o.localPosition;
    p.rotation = o.localRotation;
    p.scale = o.localScale;
    p.center = c.center;
    p.size = c.size;
  }
  b.min = p.min;
  b.max = p.max;
  const unsigned layer = static_cast<unsigned>(c.layer) % LAYER_COUNT;
  b.group = layer * 2 + (c._isTrigger ? 1u : 0u);
  b.owner = c.gameObject;
  sum += p.worldCenter;
  sumSquares += p.worldCenter * p.worldCenter;
}

void Physics::Step() {
  if (_removed) CompactColliders();
  if (_triggers == 0) {
    // Only a trigger reports an overlap: this step has none, and the next begins afresh.
    _pairs.Clear();
    _previousPairs.Clear();
    _began.clear();
    return;
  }
  _inBounds.assign(_colliders.size(), 0);
  glm::vec3 sum{0.0f}, sumSquares{0.0f};
  // Last step's boxes in last step's order, then the ones that joined since.
  std::size_t kept = 0;
  for (std::size_t r = 0; r < _bounds.size(); ++r) {
    BoxCollider* c = _colliders[_bounds[r].slot];
    if (!c->IsActiveAndEnabled()) continue;
    _inBounds[_bounds[r].slot] = 1;
    _bounds[kept] = _bounds[r];
    Place(_bounds[kept++], *c, sum, sumSquares);
  }
  _bounds.resize(kept);
  for (std::size_t slot = 0; slot < _colliders.size(); ++slot) {
    BoxCollider* c = _colliders[slot];
    if (_inBounds[slot] || !c->IsActiveAndEnabled()) continue;
    _bounds.push_back(Bounds{c, {}, {}, 0, c->Id(), c->gameObject, static_cast<std::uint32_t>(slot)});
    Place(_bounds.back(), *c, sum, sumSquares);
  }
  // Sweep along the axis the boxes spread most on: the crowds of a clash stand apart along z.
  int axis = 0;
  if (!_bounds.empty()) {
    const float n = static_cast<float>(_bounds.size());
    const glm::vec3 mean = sum / n;
    const glm::vec3 spread = sumSquares / n - mean * mean;
    if (spread.y > spread[axis]) axis = 1;
    if (spread.z > spread[axis]) axis = 2;
  }
  // Only groups that can touch are swept against each other: two solid groups never, nor layers
  // set to ignore each other, so a crowd among itself costs nothing but the sort.
  SortBounds(axis);
  _groups.clear();
  for (std::size_t i = 0; i < _bounds.size(); ++i) {
    if (_groups.empty() || _bounds[i].group != _groups.back().group)
      _groups.push_back(Group{_bounds[i].group, i, i + 1});
    else
      _groups.back().end = i + 1;
  }

  _pairs.Clear();
  _began.clear();
  for (std::size_t gi = 0; gi < _groups.size(); ++gi) {
    for (std::size_t gj = gi; gj < _groups.size(); ++gj) {
      const Group& a = _groups[gi];
      const Group& b = _groups[gj];
      const bool anyTrigger = (a.group & 1u) || (b.group & 1u);
      if (!anyTrigger || (_layerMask[a.group / 2] & (1u << (b.group / 2))) == 0) continue;
      if (gi == gj)
        SweepWithin(a, axis);
      else
        SweepBetween(a, b, axis);
    }
  }
  std::swap(_pairs, _previousPairs);

  // Handlers may disable or destroy figures: each delivery checks that both boxes still take part.
  for (auto& [a, b] : _began) {
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
      if (!self->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) continue;
      auto& comps = self->gameObject->Components();
      const std::size_t n = comps.size();
      for (std::size_t k = 0; k < n; ++k) {
        Component* c = comps[k].get();
        if (c->IsActiveAndEnabled()) c->OnTriggerContact(*other);
      }
    }
  }
}
