// Spinning in world space and the bobbing routine between the start height and maxY.
#include "ui/DiamonSpin.h"

#include "platform/Motion.h"
#include "platform/routine/Time.h"
#include "platform/scene/SceneObject.h"

void DiamonSpin::OnFirstFrame() {
  _positionToAnimateDown = gameObject->Position();
  _positionToAnimateUp = _positionToAnimateDown;
  _positionToAnimateUp.y = maxY;
  _animate = StartRoutine(Animate());
}

void DiamonSpin::OnFrame() { gameObject->RotateAroundWorldAxis({0, 1, 0}, rotationSpeed * Time::DeltaTime()); }

void DiamonSpin::OnDisable() {
  if (_animate) StopRoutine(_animate);
  _animate = 0;
}

bool DiamonSpin::StepTowards(const glm::vec3& target) {
  // The height test reads the step's own result, which lands on the target exactly; a position
  // read back through a parent's transform could miss it by a rounding error for ever.
  const glm::vec3 next = MoveTowards(gameObject->Position(), target, animationSpeed * Time::DeltaTime());
  gameObject->SetPosition(next);
  return next.y == target.y;
}

Routine DiamonSpin::Animate() {
  while (true) {
    while (_animateUp) {
      if (StepTowards(_positionToAnimateUp)) _animateUp = false;
      co_await NextFrame();
    }
    while (!_animateUp) {
      if (StepTowards(_positionToAnimateDown)) _animateUp = true;
      co_await NextFrame();
    }
    co_await NextFrame();
  }
}
