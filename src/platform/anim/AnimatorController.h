// The shape of an animation controller: its named states (each with a clip name, a length and
// whether it loops) and a transition rule the animator evaluates every frame.
#pragma once
#include <string>
#include <vector>

#include "platform/Callback.h"

class Animator;

struct AnimState {
  std::string name;
  std::string clip;  // the clip that plays in this state (usually the state's own name)
  float length = 1.0f;  // seconds per cycle
  bool loop = true;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimState> states;
  std::string defaultState;
  // Given the animator, the number of the state to switch to in `states`, or -1 to stay (driven
  // by its parameters). It runs every frame on every figure, so it reads states by number and
  // parameters by their interned ids (Animator::ParameterId).
  Callback<int(const Animator&)> transition;
  // The transition reads nothing but the animator's current state and its parameters, so its
  // answer holds while neither changes: an animator told to stay then skips its frames (its
  // clock catches up when read). A controller without a transition is the same.
  bool transitionReadsStateAndParameters = false;

  const AnimState* FindState(const std::string& stateName) const {
    const int i = StateIndex(stateName);
    return i < 0 ? nullptr : &states[static_cast<std::size_t>(i)];
  }
  int StateIndex(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
  }
};
