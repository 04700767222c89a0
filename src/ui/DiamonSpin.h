// A spinning, bobbing pickup: turns about the world's vertical axis and bobs between its start
// height and `maxY`, an absolute height (not an amplitude), turning at the top at once and
// resting one frame at the bottom. The bobbing starts on the first frame only, so an object
// disabled and enabled again spins on where it stopped, without bobbing.
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class DiamonSpin : public Component {
 public:
  float rotationSpeed = 0;   // degrees per second
  float animationSpeed = 0;  // scene units per second
  float maxY = 0;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;

  bool IsBobbing() const { return _animate != 0; }

 private:
  Routine Animate();
  // Moves one step towards the target; true when the step reached the target's height.
  bool StepTowards(const glm::vec3& target);

  RoutineId _animate = 0;  // 0: no routine
  glm::vec3 _positionToAnimateUp{0.0f};
  glm::vec3 _positionToAnimateDown{0.0f};
  bool _animateUp = false;
};
