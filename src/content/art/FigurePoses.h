// The game's procedural poses of its animation states, installed as the engine's pose function
// at start (RegisterArt; see platform/anim/Poses.h for how the renderer applies them). The
// renderer poses a figure's body, the bar's handle and an arrow with them.
#pragma once
#include <string_view>

#include "platform/anim/Poses.h"

class FigurePoses {
 public:
  // The pose of state `state` after `seconds` in it. Knows the figures' "Idle1".."Idle3", "Run",
  // "Dance1".."Dance3" and "Death", the bar's "BarHandleAnimationOpen" (it lifts) and "Empty",
  // and the arrows' "ArrowAnimationEntry" and "ArrowAnimationExit" (they bob); any other name
  // is the rest pose. Every pose starts from the rest pose, so a switch of state never jumps.
  static PoseOffset Evaluate(std::string_view state, float seconds);

  // Height of a figure, which the poses scale their hops to.
  static constexpr float FIGURE_HEIGHT = 0.8f;
};
