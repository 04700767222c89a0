// One raisable platform of a tube, with the meeple standing on it. When the tube is sorted the
// pad rises and lifts its meeple, then asks the tube to release its meeples.
#pragma once
#include <glm/glm.hpp>

#include "platform/Handle.h"
#include "platform/scene/Component.h"

class SceneObject;

class Pad : public Component {
 public:
  float raisingSpeed = 1.0f;         // units per second; the meeple rises six times as fast
  float heightToRaise = 0.5f;        // the pad's target height, in its parent's coordinates
  float heightToRaiseMeeple = 1.6f;  // the meeple's target height, in world coordinates
  Handle<SceneObject> myMeeple;
  glm::vec3 initialPosition{0.0f};  // zero: not captured yet

  void OnCreate() override { CaptureInitialPosition(); }

  void ResetPosition();
  void SetMeeple(SceneObject* meepleToLink) { myMeeple = meepleToLink; }
  void RaisePlatform();

 private:
  void CaptureInitialPosition();
  Routine RaiseRoutine();
};
