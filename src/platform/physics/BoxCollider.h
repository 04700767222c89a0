// A box hit box on a scene object: centre and size in the object's local space. Enabled while
// the component is enabled; a trigger reports overlaps instead of blocking.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

class BoxCollider : public Component {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  // A trigger reports overlaps; the physics counts the triggers it holds, so a step with none
  // (the whole puzzle) does no work.
  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);
  // Physics layer, 0 to 31; pairs of layers set to ignore each other never touch.
  int layer = 0;

  void OnEnable() override;
  void OnDisable() override;

  unsigned Id() const { return _id; }

 private:
  friend class Physics;
  unsigned _id = 0;
  bool _isTrigger = false;
  std::int32_t _slot = -1;  // in the physics' list while enabled
  // The world bounds of the last step, and the placement they were made from (a box on a root
  // object only): a figure standing still is not measured again.
  struct Placed {
    glm::vec3 position{0.0f}, scale{0.0f}, center{0.0f}, size{0.0f};
    glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 min{0.0f}, max{0.0f}, worldCenter{0.0f};
    bool known = false;
  } _placed;
};
