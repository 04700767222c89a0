// Squash and stretch on top of a figure's poses, from the way the figure moves: the body
// stretches while it rises or falls, squashes where it lands (at the end of a run, at the foot of
// the drop out of a raised tube, after a spawned meeple is thrown out of its tube) and hops where
// a running figure sets off or turns (out of a tube, into one at its pop point, away from the
// exit point). Volume is kept: what the body loses in height it gains in girth.
// Only the drawing moves (the "Body" child's scale and height); the figure's own place, its hit
// box and every walk keep their timing.
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class Animator;

class FigureBounce : public Component {
 public:
  static constexpr float LAND_SQUASH = 0.2f;     // at the end of a run: the body's height lost
  static constexpr float HOP_SECONDS = 0.22f;    // a hop at a start or a turn
  static constexpr float HOP_HEIGHT = 0.16f;     // scene units
  static constexpr float DROP_SECONDS = 0.22f;   // a spawned meeple's fall from the tube's top
  static constexpr float DROP_HEIGHT = 1.1f;
  static constexpr float SETTLE_SECONDS = 0.5f;  // a landing's wobble dies out in this time

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override { Rest(); }

  // The body's height against its rest height (below 1: squashed), and how high it is lifted.
  float Squash() const { return _squash; }
  float Lift() const { return _lift; }
  int Landings() const { return _landings; }
  int Hops() const { return _hops; }

 private:
  void Land(double now, float strength);
  void Hop(double now);
  void Rest();

  Animator* _animator = nullptr;
  SceneObject* _body = nullptr;
  glm::vec3 _restScale{1.0f};
  glm::vec3 _restPosition{0.0f};
  int _runState = -1, _deathState = -1;

  float _lastY = 0, _lastVerticalSpeed = 0, _verticalSpeed = 0;
  glm::vec3 _lastHeading{0.0f};
  bool _wasRunning = false;
  double _landTime = -1e9, _hopTime = -1e9, _dropTime = -1e9;
  float _landStrength = 0;
  bool _hopLanded = true, _dropLanded = true;
  float _squash = 1, _lift = 0;
  bool _atRest = true;
  int _landings = 0, _hops = 0;
};
