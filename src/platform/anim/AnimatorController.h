// The shape of an animation controller: its named states (each with a clip name, a length and
// whether it loops) and a transition rule the animator evaluates every frame.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
  // Given the animator, the state to switch to, if any (driven by its parameters).
  std::function<std::optional<std::string>(const Animator&)> transition;

  const AnimState* FindState(const std::string& stateName) const {
    for (const auto& s : states)
      if (s.name == stateName) return &s;
    return nullptr;
  }
};
