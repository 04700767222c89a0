// The walks: the arrival test and the step of platform/Motion.h, one step per frame.
#include "platform/routine/Walk.h"

#include "platform/Callback.h"
#include "platform/Motion.h"
#include "platform/routine/Time.h"
#include "platform/scene/SceneObject.h"

namespace {
void StepTowards(SceneObject& mover, const glm::vec3& point, float speed) {
  // At time scale 0 the step is zero, so the walk waits in place.
  mover.SetPosition(MoveTowards(mover.Position(), point, speed * Time::DeltaTime()));
}
}  // namespace

Routine WalkTo(SceneObject& mover, glm::vec3 point, const float& speed) {
  while (!PositionEquals(mover.Position(), point)) {
    StepTowards(mover, point, speed);
    co_await NextFrame();
  }
}

Routine WalkTo(SceneObject& mover, glm::vec3 point, const float& speed, float& legTimer, float giveUpAfter) {
  legTimer = 0;
  // Tested before each step, so the limit can be passed by a frame: with giveUpAfter 1 and frames
  // of 0.25 s, the fifth step still runs at 1.0 and the walk ends at 1.25.
  while (!PositionEquals(mover.Position(), point) && legTimer <= giveUpAfter) {
    StepTowards(mover, point, speed);
    legTimer += Time::DeltaTime();
    co_await NextFrame();
  }
}

Routine WalkTo(SceneObject& mover, const Handle<SceneObject>& target, const float& speed, Callback<bool()> stop) {
  for (;;) {
    // Looked up again after every wait, since the object may be destroyed meanwhile and the handle
    // then reads null.
    SceneObject* goal = target.Get();
    if (!goal || (stop && stop()) || PositionEquals(mover.Position(), goal->Position())) break;
    StepTowards(mover, goal->Position(), speed);
    co_await NextFrame();
  }
}
