// Ray casts against box hit boxes and the start of trigger overlaps, for one scene.
// Trigger contacts use a sweep along x as broad phase, so hundreds of figures stay cheap.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class BoxCollider;
class Camera;

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0, 0, 1};
};

struct RaycastHit {
  BoxCollider* collider = nullptr;
  float distance = 0;
  glm::vec3 point{0.0f};
};

class Physics {
 public:
  // First box hit along the ray, with no length limit. Hidden and disabled boxes are skipped.
  bool Raycast(const Ray& ray, RaycastHit& hit) const;
  // A ray from the main camera through a screen point (pixels, origin lower left).
  bool RaycastFromScreen(const glm::vec2& screenPoint, RaycastHit& hit) const;

  // One physics step's contact pass: reports every trigger overlap that began since the last step.
  void Step();

  void Add(BoxCollider* collider);
  void Remove(BoxCollider* collider);
  std::size_t ColliderCount() const { return _colliders.size(); }

 private:
  struct Bounds {
    BoxCollider* collider;
    glm::vec3 min, max;
  };
  std::vector<BoxCollider*> _colliders;
  std::vector<Bounds> _bounds;
  std::vector<std::uint64_t> _pairs, _previousPairs;
  std::vector<std::pair<BoxCollider*, BoxCollider*>> _began;
  unsigned _nextId = 1;
};
