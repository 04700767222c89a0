// Slides the camera along z to look over the clash area when the finish starts, puts it back
// when a level has been loaded, and clears the camera's background to the level's sky colour.
#pragma once
#include <glm/glm.hpp>

#include "core/ConnectionList.h"
#include "platform/Color.h"
#include "platform/scene/Component.h"

class CameraMove : public Component {
 public:
  float cameraMoveSpeed = 0.0f;  // units per second
  float zPositionToMove = 0.0f;  // the camera's z over the clash area
  glm::vec3 initialPosition{0.0f};
  glm::vec3 positionToMove{0.0f};

  void OnCreate() override;
  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }

  void MoveToClashArea();
  void ResetPosition();
  void ChangeSkyColor(Color color);
  Routine MoveToArea();

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  ConnectionList _subscriptions;
};
