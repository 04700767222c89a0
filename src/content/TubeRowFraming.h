// Where the camera stands over the tube row, and keeping the row in the middle of the view:
// short tubes end further back (their pads start at the back, by the exit), so after each level
// load the camera, already put back at its start by CameraMove, moves forward by half the length
// the tubes gave up. The slide to the clash starts from there. Listens after CameraMove, on the
// same object.
#pragma once
#include <glm/glm.hpp>

#include "core/ConnectionList.h"
#include "platform/scene/Component.h"

// The view of the puzzle, measured for the 5 to 4 view: the seven tube places with their arrows
// and yield numbers fill its width, the pads and meeples take the lower two thirds, and the
// gathering area and the enemy crowd waiting beyond the bar show above them. A lower pitch
// shows the standing meeples taller (their height is seen less foreshortened) at the cost of
// depth along the tubes; at this one a meeple's head still clears the one in front of it.
namespace TubeRowView {
constexpr float PITCH = 42.0f;          // degrees below the horizon
constexpr float FIELD_OF_VIEW = 24.0f;  // vertical, in degrees
constexpr float DISTANCE = 22.7f;       // from the camera to the ground point it looks at
constexpr float LOOK_AT_Z = -2.15f;     // that ground point, for tubes of eight pads

glm::vec3 CameraPosition();
glm::vec3 LookAt();
}  // namespace TubeRowView

class TubeRowFraming : public Component {
 public:
  float padSpacing = 0.55f;
  int maxPads = 8;

  void OnEnable() override;
  void OnDisable() override;
  void Frame();

 private:
  ConnectionList _subscriptions;
};
