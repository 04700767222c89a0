// The motion of a pop number over a sorted tube: it springs up from small to a little over its
// size, settles, rises, and fades out over the last part of its short life (PopNumber ends it).
#pragma once
#include "platform/scene/Component.h"

class TextLabel3D;

class PopNumberRise : public Component {
 public:
  float riseSpeed = 1.4f;    // scene units per second, straight up
  float startLift = 0.45f;   // starts this much over its place, clear of the tube's yield number
  float popSeconds = 0.16f;  // the spring from small to its size
  float fadeFrom = 0.34f;    // seconds after its first frame the fade starts (PopNumber ends it at 0.5)

  // Set up as the tube switches the copy on, so it is never drawn at full size first.
  void OnEnable() override;
  void OnFrame() override;

 private:
  TextLabel3D* _label = nullptr;
  float _alpha = 1.0f;
  float _age = 0.0f;
  float _restY = 0.0f;
};
