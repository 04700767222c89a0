// A sorted tube celebrates: the moment it is sorted, a burst in its meeples' colour goes off over
// it (a flash, a ring that widens along the ground and a spray of bits). The burst is made once,
// with the scene, and fired again for every level, so sorting creates nothing.
#pragma once
#include "platform/render/EffectPool.h"
#include "platform/scene/Component.h"

class Tube;

class TubeCelebration : public Component {
 public:
  // The burst's place over the tube's centre.
  float height = 1.1f;

  // Made by the scene's content: one burst per tube.
  EffectPool burst;

  void OnCreate() override;
  // A tube is sorted exactly when it turns raised; a rebuild lowers it again. The tube tells the
  // celebration (RaisedChanged), which looks at it in its next frame and then waits again.
  void OnFrame() override;
  void RaisedChanged() { SetFrameIdle(false); }

  int Bursts() const { return burst.Fired(); }

 private:
  Tube* _tube = nullptr;
  SceneObject* _glass = nullptr;
  bool _celebrated = false;
};
