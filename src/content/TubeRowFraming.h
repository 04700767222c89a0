// Keeps the tube row in the middle of the view: short tubes end further back (their pads start
// at the back, by the exit), so after each level load the camera, already put back at its start
// by CameraMove, moves forward by half the length the tubes gave up. The slide to the clash
// starts from there. Listens after CameraMove, on the same object.
#pragma once
#include "core/ConnectionList.h"
#include "platform/scene/Component.h"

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
