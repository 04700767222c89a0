// Turns its object about its own forward axis every frame (a spinning glow behind the win word,
// a loading wheel). On a screen object the renderer turns the drawing about the rect's pivot.
#pragma once
#include "platform/scene/Component.h"

class Spin : public Component {
 public:
  float spinSpeed = 0;  // degrees per second

  void OnFrame() override;
};
