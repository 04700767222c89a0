// Ray casts (slab test in each box's local space) and trigger contacts (sweep and prune).
#include "platform/physics/Physics.h"

#include <algorithm>
#include <limits>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

void Physics::Add(BoxCollider* collider) {
  if (std::find(_colliders.begin(), _colliders.end(), collider) != _colliders.end()) return;
  if (collider->_id == 0) collider->_id = _nextId++;
  _colliders.push_back(collider);
}

void Physics::Remove(BoxCollider* collider) {
  _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), collider), _colliders.end());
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

bool Physics::Raycast(const Ray& ray, RaycastHit& hit) const {
  const glm::vec3 dir = glm::normalize(ray.direction);
  float best = std::numeric_limits<float>::max();
  BoxCollider* bestCollider = nullptr;
  for (auto* c : _colliders) {
    if (!c->IsActiveAndEnabled()) continue;
    const glm::mat4 toLocal = glm::inverse(c->gameObject->LocalToWorld());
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

void Physics::Step() {
  _bounds.clear();
  for (auto* c : _colliders) {
    if (!c->IsActiveAndEnabled()) continue;
    const glm::mat4 m = c->gameObject->LocalToWorld();
    const glm::vec3 center = glm::vec3(m * glm::vec4(c->center, 1.0f));
    const glm::vec3 half = c->size * 0.5f;
    // World extent of the rotated box: |M| * half.
    glm::vec3 extent{0.0f};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) extent[row] += std::abs(m[col][row]) * half[col];
    _bounds.push_back(Bounds{c, center - extent, center + extent});
  }
  std::sort(_bounds.begin(), _bounds.end(), [](const Bounds& a, const Bounds& b) { return a.min.x < b.min.x; });

  _pairs.clear();
  _began.clear();
  for (std::size_t i = 0; i < _bounds.size(); ++i) {
    const Bounds& a = _bounds[i];
    for (std::size_t j = i + 1; j < _bounds.size() && _bounds[j].min.x <= a.max.x; ++j) {
      const Bounds& b = _bounds[j];
      if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
      if (b.min.y > a.max.y || b.max.y < a.min.y || b.min.z > a.max.z || b.max.z < a.min.z) continue;
      if (a.collider->gameObject == b.collider->gameObject) continue;
      const unsigned lo = std::min(a.collider->Id(), b.collider->Id());
      const unsigned hi = std::max(a.collider->Id(), b.collider->Id());
      const std::uint64_t key = (static_cast<std::uint64_t>(lo) << 32) | hi;
      _pairs.push_back(key);
      if (!std::binary_search(_previousPairs.begin(), _previousPairs.end(), key)) _began.emplace_back(a.collider, b.collider);
    }
  }
  std::sort(_pairs.begin(), _pairs.end());
  _previousPairs.swap(_pairs);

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
