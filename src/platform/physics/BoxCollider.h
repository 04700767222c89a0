// A box hit box on a scene object: centre and size in the object's local space. Enabled while
// the component is enabled; a trigger reports overlaps instead of blocking.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class BoxCollider : public Component {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  bool isTrigger = false;
  // Physics layer, 0 to 31; pairs of layers set to ignore each other never touch.
  int layer = 0;

  void OnEnable() override;
  void OnDisable() override;

  unsigned Id() const { return _id; }

 private:
  friend class Physics;
  unsigned _id = 0;
  std::int32_t _slot = -1;  // in the physics' list while enabled
};
