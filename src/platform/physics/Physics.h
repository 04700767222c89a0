// Ray casts against box hit boxes and the start of trigger overlaps, for one scene.
// Trigger contacts use sweep and prune along the axis the boxes spread most on, and layers that
// ignore each other (a crowd of enemies among themselves) are skipped before any pair is kept,
// so a clash of hundreds of figures stays cheap.
#pragma once
#include <array>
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

  static constexpr int LAYER_COUNT = 32;
  // Boxes on these two layers (the same one twice for a layer with itself) report no contacts.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  void Add(BoxCollider* collider);
  void Remove(BoxCollider* collider);
  // A box in physics became a trigger (or stopped being one).
  void TriggerChanged(bool nowTrigger) { _triggers += nowTrigger ? 1 : -1; }
  std::size_t ColliderCount() const { return _colliders.size() - _removed; }

 private:
  struct Bounds {
    BoxCollider* collider;
    glm::vec3 min, max;
    unsigned group;  // layer * 2 + 1 for a trigger
    unsigned id;
    const void* owner;  // the collider's scene object: boxes of one object never touch
    std::uint32_t slot;  // in _colliders
  };
  // The keys of overlapping pairs (lower id in the high half; never 0, ids start at 1), in an
  // open-addressed table that keeps its memory from step to step.
  class PairSet {
   public:
    void Clear();
    // Room for `keys` keys without growing.
    void Reserve(std::size_t keys);
    // False when the key was there already.
    bool Insert(std::uint64_t key);
    bool Contains(std::uint64_t key) const;

   private:
    void Rehash(std::size_t slots);
    std::size_t Slot(std::uint64_t key) const;
    std::vector<std::uint64_t> _slots;
    // The slots in use, so that clearing touches only them: the table is sized for the biggest
    // clash of the run, a step of the puzzle has a handful of overlaps.
    std::vector<std::uint32_t> _used;
    std::size_t _count = 0;
  };
  // A run of _bounds with one group, [begin, end).
  struct Group {
    unsigned group;
    std::size_t begin, end;
  };
  // Fills in a box's bounds for this step, its group and owner, and adds its centre to the
  // spread sums.
  void Place(Bounds& b, BoxCollider& c, glm::vec3& sum, glm::vec3& sumSquares);
  void Test(const Bounds& a, const Bounds& b);
  void Record(const Bounds& a, const Bounds& b);
  void SweepWithin(const Group& g, int axis);
  void SweepBetween(const Group& a, const Group& b, int axis);
  void CompactColliders();
  void SortBounds(int axis);
  // Every box in physics, in the order it joined; a removed box leaves a null slot until the next
  // step closes the gaps.
  std::vector<BoxCollider*> _colliders;
  std::size_t _removed = 0;
  std::size_t _triggers = 0;  // triggers among _colliders
  std::vector<std::uint32_t> _newSlot;  // old slot to new while closing the gaps
  std::vector<unsigned char> _inBounds;  // per slot: in _bounds this step
  // Kept sorted from step to step: figures move little per step, so the next sort is nearly free.
  // Boxes that start at the same point go in the order of their ids, so the order is the same
  // whatever the steps before it were (steps with no trigger leave it as it was).
  std::vector<Bounds> _bounds;
  int _sortedAxis = -1;
  std::vector<Group> _groups;
  PairSet _pairs, _previousPairs;  // this step's overlaps and the last step's
  std::vector<std::pair<BoxCollider*, BoxCollider*>> _began;
  std::array<std::uint32_t, LAYER_COUNT> _layerMask = MaskAll();
  unsigned _nextId = 1;

  static constexpr std::array<std::uint32_t, LAYER_COUNT> MaskAll() {
    std::array<std::uint32_t, LAYER_COUNT> m{};
    for (auto& bits : m) bits = 0xFFFFFFFFu;
    return m;
  }
};
