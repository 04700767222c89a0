// The poses. Periods and amplitudes are chosen to read at phone size, where a figure is some
// twenty to forty pixels tall: motions are large and slow enough to see, never jittery.
#include "content/art/FigurePoses.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {
constexpr float PI = glm::pi<float>();
constexpr float TAU = glm::two_pi<float>();
constexpr float H = FigurePoses::FIGURE_HEIGHT;

float Frac(float x) { return x - std::floor(x); }
// 0 at the start of a state, 1 after `duration`: eases every pose in from rest.
float EaseIn(float seconds, float duration) {
  const float t = std::clamp(seconds / duration, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
glm::quat Euler(float pitchX, float yawY, float rollZ) {
  return glm::angleAxis(yawY, glm::vec3(0, 1, 0)) * glm::angleAxis(pitchX, glm::vec3(1, 0, 0)) *
         glm::angleAxis(rollZ, glm::vec3(0, 0, 1));
}
// Volume-keeping squash (s < 1) and stretch (s > 1) along y.
glm::vec3 Squash(float s) {
  const float side = 1.0f / std::sqrt(std::max(s, 0.2f));
  return {side, s, side};
}
// A hop: 0 on the ground, 1 at the top, over one period; `phase` in [0, 1).
float Hop(float phase) { return std::sin(PI * phase); }

PoseOffset Idle(int variant, float t) {
  PoseOffset p;
  const float in = EaseIn(t, 0.3f);
  switch (variant) {
    case 1:  // calm breathing
      p.scale = Squash(1.0f + in * 0.035f * std::sin(TAU * t / 1.7f));
      break;
    case 2:  // breathing with a slow sway from foot to foot
      p.scale = Squash(1.0f + in * 0.03f * std::sin(TAU * t / 1.3f));
      p.rotation = Euler(0, 0, in * glm::radians(5.0f) * std::sin(TAU * t / 2.6f));
      break;
    default:  // looking around: a turn to each side with a small lift of the chin
      p.scale = Squash(1.0f + in * 0.025f * std::sin(TAU * t / 1.5f));
      p.rotation = Euler(in * glm::radians(-3.0f) * std::sin(TAU * t / 1.5f),
                         in * glm::radians(22.0f) * std::sin(TAU * t / 3.2f), 0);
      break;
  }
  return p;
}

PoseOffset Run(float t) {
  constexpr float PERIOD = 0.32f;
  const float in = EaseIn(t, 0.12f);
  const float phase = Frac(t / PERIOD);
  const float hop = Hop(phase);
  // Alternate feet: the body rocks to one side on one stride and to the other on the next.
  const float side = Frac(t / (2 * PERIOD)) < 0.5f ? 1.0f : -1.0f;
  PoseOffset p;
  p.translation.y = in * 0.11f * H * hop;
  p.rotation = Euler(in * glm::radians(14.0f), 0, in * side * glm::radians(7.0f) * hop);
  // Stretched in the air, squashed where the feet meet the ground.
  const float contact = std::max(0.0f, 1.0f - hop * 3.0f);
  p.scale = Squash(1.0f + in * (0.07f * hop - 0.12f * contact));
  return p;
}

PoseOffset Dance(int variant, float t) {
  PoseOffset p;
  const float in = EaseIn(t, 0.15f);
  switch (variant) {
    case 1: {  // the jump-spin: crouch, leap with a full turn, land soft
      constexpr float PERIOD = 0.9f;
      const float phase = Frac(t / PERIOD);
      const float air = std::clamp((phase - 0.25f) / 0.6f, 0.0f, 1.0f);
      const float hop = air > 0 && air < 1 ? Hop(air) : 0.0f;
      const float crouch = phase < 0.25f ? std::sin(PI * phase / 0.25f) : 0.0f;
      const float spin = air * air * (3 - 2 * air);
      p.translation.y = in * 0.38f * H * hop;
      p.rotation = Euler(0, in * TAU * spin, 0);
      p.scale = Squash(1.0f + in * (0.12f * hop - 0.2f * crouch));
      break;
    }
    case 2: {  // the wiggle: side steps with a tilt, a bounce on every beat
      constexpr float BEAT = 0.3f;
      // One side step per beat; the lift peaks as the body crosses the middle.
      const float swing = std::sin(PI * t / BEAT);
      p.translation.x = in * 0.1f * swing;
      p.translation.y = in * 0.07f * H * std::abs(std::cos(PI * t / BEAT));
      p.rotation = Euler(0, in * glm::radians(15.0f) * swing, in * glm::radians(-16.0f) * swing);
      break;
    }
    default: {  // the pump: big squash and stretch with a twist and arms-up lean back
      constexpr float PERIOD = 0.5f;
      const float beat = std::sin(TAU * t / PERIOD);
      p.translation.y = in * 0.09f * H * std::max(beat, 0.0f);
      p.rotation = Euler(in * glm::radians(-10.0f) * std::max(beat, 0.0f),
                         in * glm::radians(40.0f) * std::sin(TAU * t / (2 * PERIOD)), 0);
      p.scale = Squash(1.0f + in * 0.2f * beat);
      break;
    }
  }
  return p;
}

// The death tumble: the fly-off sets the figure's rotation once; the body spins head over heels
// on top of it, about its middle rather than its feet, and stretches a little as it is flung.
PoseOffset Death(float t) {
  const glm::vec3 middle{0.0f, 0.5f * H, 0.0f};
  const glm::quat spin = glm::angleAxis(TAU * 1.6f * t, glm::normalize(glm::vec3(1.0f, 0.35f, 0.5f)));
  PoseOffset p;
  p.rotation = spin;
  p.scale = Squash(1.0f + 0.1f * EaseIn(t, 0.1f));
  // Rotating about the middle: move the middle back where it was after the turn.
  p.translation = middle - spin * (middle * p.scale);
  return p;
}

// The barrier: lifts clear of the figures' way with a small overshoot, and stays up.
PoseOffset BarOpen(float t) {
  const float x = std::clamp(t / 0.6f, 0.0f, 1.0f);
  const float back = 1.0f + 2.2f * std::pow(x - 1.0f, 3.0f) + 1.2f * std::pow(x - 1.0f, 2.0f);
  PoseOffset p;
  p.translation.y = 1.6f * back;
  return p;
}

// The arrows bob along the way they point: the entry arrow (pointing down) dips towards the
// tube, the exit arrow (pointing up) rises from it, once every 0.8 seconds.
PoseOffset ArrowBob(float t, float direction) {
  PoseOffset p;
  p.translation.y = direction * 0.16f * (0.5f - 0.5f * std::cos(TAU * t / 0.8f));
  return p;
}

int Variant(std::string_view state, std::string_view prefix) {
  if (state.size() != prefix.size() + 1 || state.substr(0, prefix.size()) != prefix) return 0;
  const char d = state.back();
  return d >= '1' && d <= '3' ? d - '0' : 0;
}
}  // namespace

PoseOffset FigurePoses::Evaluate(std::string_view state, float seconds) {
  const float t = std::max(seconds, 0.0f);
  if (const int v = Variant(state, "Idle")) return Idle(v, t);
  if (const int v = Variant(state, "Dance")) return Dance(v, t);
  if (state == "Run") return Run(t);
  if (state == "Death") return Death(t);
  if (state == "BarHandleAnimationOpen") return BarOpen(t);
  if (state == "ArrowAnimationEntry") return ArrowBob(t, -1.0f);
  if (state == "ArrowAnimationExit") return ArrowBob(t, 1.0f);
  return {};
}
