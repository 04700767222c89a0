// The pointing hand: a glove on the screens that points up at one tube where the player should
// tap, from below it, bobbing gently so the eye finds it. Hints and the first levels' guide move it; it follows
// the tube on the screen as the camera moves.
#pragma once
#include "platform/Handle.h"
#include "platform/scene/Component.h"

class Tube;

class PointingHand : public Component {
 public:
  // How far the fingertip bobs, in reference pixels, and how fast.
  float bobHeight = 26.0f;
  float bobSpeed = 6.0f;
  // How far inside the tube's hit box, from its near end, the fingertip points (a share of the
  // box's length): about where the tube itself begins.
  static constexpr float NEAR_END_INSET = 0.15f;

  void PointAt(Tube* tube);
  void Hide();
  // The tube pointed at, or none while hidden.
  Tube* PointedTube() const { return _target.Get(); }

  void OnFrame() override;

 private:
  void Place();
  Handle<Tube> _target;
  float _clock = 0;
};
