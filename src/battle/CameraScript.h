// Fits the main camera's view to a fixed 5:4 picture, whatever the screen's shape, and paints
// the bars around it black before the camera draws each frame.
#pragma once
#include "platform/scene/Component.h"

class Camera;

class CameraScript : public Component {
 public:
  static constexpr float ASPECT_RATIO = 1.25f;

  // The screen size the viewport was last fitted for; 0 forces a fit on the first frame.
  int ScreenSizeX = 0;
  int ScreenSizeY = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override { RescaleCamera(); }
  void OnFrame() override { RescaleCamera(); }

  void RescaleCamera();
  // Runs before the camera culls: clears the whole screen to black, then lets the camera draw
  // inside its own viewport.
  void BeforeCull(Camera& culling);
};
