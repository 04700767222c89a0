// The camera's slide to the clash area and its sky colour.
#include "battle/CameraMove.h"

#include "core/EventsManagerExtension.h"
#include "platform/render/Camera.h"
#include "platform/routine/Walk.h"
#include "platform/scene/SceneObject.h"

void CameraMove::OnCreate() {
  initialPosition = gameObject->Position();
  // Only z changes: the camera keeps its height and sideways place over the clash.
  positionToMove = glm::vec3(initialPosition.x, initialPosition.y, zPositionToMove);
}

void CameraMove::MoveToClashArea() { StartRoutine(MoveToArea()); }

Routine CameraMove::MoveToArea() { return WalkTo(*gameObject, positionToMove, cameraMoveSpeed); }

void CameraMove::ResetPosition() {
  // A slide still under way from the previous level ends here.
  StopAllRoutines();
  gameObject->SetPosition(initialPosition);
}

void CameraMove::ChangeSkyColor(Color color) {
  if (auto* camera = GetComponent<Camera>()) camera->backgroundColor = color;
}

void CameraMove::RegisterToEvents() {
  _subscriptions.Listen(EventsManagerExtension::FinishEvent, this, &CameraMove::MoveToClashArea);
  _subscriptions.Listen(EventsManager::LevelLoadedEvent, this, &CameraMove::ResetPosition);
  _subscriptions.Listen(EventsManagerExtension::PaintSkyEvent, this, &CameraMove::ChangeSkyColor);
}

void CameraMove::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
