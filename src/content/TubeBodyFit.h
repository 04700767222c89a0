// Fits a tube's visible body to the pads its level uses: a level of three meeples per colour
// shows a tube three pads long, not a long empty tray. The pop point and the tube's hit box
// follow the body's front end, so a tap still lands anywhere on the tube, its meeples or the
// meeple waiting at its pop point.
#pragma once
#include "platform/scene/Component.h"

class TubeBodyFit : public Component {
 public:
  // Layout along the tube's z (back = the exit end, where pad 0 stands).
  float backZ = 0;          // the body's back end
  float firstPadZ = 0;      // pad 0
  float padSpacing = 0;     // pad to pad, towards the front
  float endMargin = 0;      // from the last pad in use to the body's front end
  float popGap = 0;         // from the body's front end to the pop point
  float boxPopMargin = 0;   // from the pop point to the hit box's front
  int maxPads = 0;          // the pads a tube has; also the fit before any level sets its count

  void OnFrame() override { Fit(); }
  // Refits when the tube's meeples per colour changed since the last fit.
  void Fit();

  float FrontZ(int pads) const { return firstPadZ - static_cast<float>(pads - 1) * padSpacing - endMargin; }

 private:
  int _fitted = -1;
};
