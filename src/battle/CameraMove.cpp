// The camera's slide to the clash area and its sky colour.
#include "battle/CameraMove.h"

#include "core/EventsManagerExtension.h"
#include "platform/Motion.h"
#include "platform/render/Camera.h"
#include "platform/routine/Time.h"
#include "platform/scene/SceneObject.h"

void CameraMove::OnCreate() {
  initialPosition = gameObject->Position();
  // Only z changes: the camera keeps its height and sideways place over the clash.
  positionToMove = glm::vec3(initialPosition.x, initialPosition.y, zPositionToMove);
}

void CameraMove::MoveToClashArea() { StartRoutine(MoveToArea()); }

Routine CameraMove::MoveToArea() {
  while (!PositionEquals(gameObject->Position(), positionToMove)) {
    gameObject->SetPosition(MoveTowards(gameObject->Position(), positionToMove, cameraMoveSpeed * Time::DeltaTime()));
    co_await NextFrame();
  }
}

void CameraMove::ResetPosition() {
  // A slide still under way from the previous level ends here.
  StopAllRoutines();
  gameObject->SetPosition(initialPosition);
}

void CameraMove::ChangeSkyColor(Color color) {
  if (auto* camera = GetComponent<Camera>()) camera->backgroundColor = color;
}

void CameraMove::RegisterToEvents() {
  EventsManagerExtension::FinishEvent.Subscribe(this, &CameraMove::MoveToClashArea);
  EventsManager::LevelLoadedEvent.Subscribe(this, &CameraMove::ResetPosition);
  EventsManagerExtension::PaintSkyEvent.Subscribe(this, &CameraMove::ChangeSkyColor);
}

void CameraMove::UnregisterFromEvents() {
  EventsManagerExtension::FinishEvent.Unsubscribe(this, &CameraMove::MoveToClashArea);
  EventsManager::LevelLoadedEvent.Unsubscribe(this, &CameraMove::ResetPosition);
  EventsManagerExtension::PaintSkyEvent.Unsubscribe(this, &CameraMove::ChangeSkyColor);
}
