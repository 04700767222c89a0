// Pad reset and raise. The raise ends as soon as either the pad or its meeple is at its height.
#include "puzzle/Pad.h"

#include "platform/Motion.h"
#include "platform/routine/Time.h"
#include "platform/scene/SceneObject.h"
#include "puzzle/Tube.h"

void Pad::CaptureInitialPosition() {
  if (PositionEquals(initialPosition, glm::vec3(0.0f))) initialPosition = gameObject->Position();
}

void Pad::ResetPosition() {
  CaptureInitialPosition();
  gameObject->SetPosition(initialPosition);
}

void Pad::RaisePlatform() { StartRoutine(RaiseRoutine()); }

Routine Pad::RaiseRoutine() {
  glm::vec3 padTarget = gameObject->localPosition;
  padTarget.y = heightToRaise;
  glm::vec3 meepleTarget{0.0f};
  if (SceneObject* meeple = myMeeple.Get()) {
    meepleTarget = meeple->Position();
    meepleTarget.y = heightToRaiseMeeple;
  }
  for (;;) {
    SceneObject* meeple = myMeeple.Get();
    // A meeple that is gone counts as lifted.
    const bool meepleUp = !meeple || PositionEquals(meeple->Position(), meepleTarget);
    if (meepleUp || PositionEquals(gameObject->localPosition, padTarget)) break;
    meeple->SetPosition(MoveTowards(meeple->Position(), meepleTarget, raisingSpeed * 6.0f * Time::DeltaTime()));
    gameObject->localPosition = MoveTowards(gameObject->localPosition, padTarget, raisingSpeed * Time::DeltaTime());
    co_await NextFrame();
  }
  SceneObject* tubeObject = gameObject->Parent() ? gameObject->Parent()->Parent() : nullptr;
  if (Tube* tube = tubeObject ? tubeObject->GetComponent<Tube>() : nullptr) tube->ReleashMeeples();
}
