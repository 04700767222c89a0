// The squash and stretch of a figure's body, worked out every frame from its height, its
// heading and whether it runs.
#include "battle/FigureBounce.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/anim/Animator.h"
#include "platform/routine/Time.h"
#include "platform/scene/SceneObject.h"

namespace {
constexpr float PI = glm::pi<float>();
// Faster than this up or down is a climb or a fall; its end is a landing.
constexpr float FALL_SPEED = 1.2f;   // scene units per second
constexpr float STRETCH_PER_SPEED = 0.035f;
constexpr float MAX_STRETCH = 0.2f;
// A running figure that turns by more than this between two frames hops.
const float TURN_COS = std::cos(glm::radians(30.0f));

glm::vec3 Heading(const SceneObject& figure) {
  glm::vec3 f = figure.Forward();
  f.y = 0;
  const float length = glm::length(f);
  return length > 1e-4f ? f / length : glm::vec3(0.0f);
}
}  // namespace

void FigureBounce::OnCreate() {
  // Nobody sees the body while nothing draws: it stays at rest, and the frame loop passes by.
  SetFramesOnlyWhenDrawn(true);
  _animator = GetComponent<Animator>();
  _body = gameObject->FindChild("Body");
  if (_body) {
    _restScale = _body->localScale;
    _restPosition = _body->localPosition;
  }
  if (_animator && _animator->controller) {
    _runState = _animator->controller->StateIndex("Run");
    _deathState = _animator->controller->StateIndex("Death");
  }
}

void FigureBounce::OnFirstFrame() {
  _lastY = gameObject->Position().y;
  _lastHeading = Heading(*gameObject);
  // A figure that runs from its very first frame was spawned on the way: it is thrown out of the
  // top of its tube and lands on its feet.
  if (_animator && _animator->GetBool("Run")) {
    _dropTime = Time::GameTime();
    _dropLanded = false;
  }
}

void FigureBounce::Land(double now, float strength) {
  _landTime = now;
  _landStrength = strength;
  ++_landings;
}

void FigureBounce::Hop(double now) {
  _hopTime = now;
  _hopLanded = false;
  ++_hops;
}

void FigureBounce::Rest() {
  _squash = 1;
  _lift = 0;
  if (_atRest || !_body) return;
  _body->localScale = _restScale;
  _body->localPosition = _restPosition;
  _atRest = true;
}

void FigureBounce::OnFrame() {
  const float dt = Time::DeltaTime();
  if (!_body || !_animator || dt <= 0) return;  // paused: the pose holds
  const int state = _animator->CurrentState();
  if (state == _deathState) {
    // The death tumble has its own stretch.
    Rest();
    return;
  }
  const double now = Time::GameTime();

  const float y = gameObject->Position().y;
  const float speed = (y - _lastY) / dt;
  _lastY = y;
  if (_lastVerticalSpeed < -FALL_SPEED && speed > -0.25f * FALL_SPEED)
    Land(now, std::clamp(-_lastVerticalSpeed * 0.06f, 0.14f, 0.3f));
  _lastVerticalSpeed = speed;
  _verticalSpeed += (speed - _verticalSpeed) * std::min(1.0f, dt * 18.0f);

  const bool running = state == _runState;
  // The heading only counts from one running frame to the next, so a figure that stands (most of
  // them, most of the time) does not work it out.
  if (running) {
    const glm::vec3 heading = Heading(*gameObject);
    if (!_wasRunning) Hop(now);
    else if (glm::dot(heading, _lastHeading) < TURN_COS) Hop(now);
    _lastHeading = heading;
  }
  if (_wasRunning && !running) Land(now, LAND_SQUASH);
  _wasRunning = running;

  float squash = 1.0f + std::min(std::abs(_verticalSpeed) * STRETCH_PER_SPEED, MAX_STRETCH);
  float lift = 0.0f;

  const float hop = static_cast<float>(now - _hopTime) / HOP_SECONDS;
  if (hop < 1.0f) {
    lift += HOP_HEIGHT * std::sin(PI * hop);
    squash *= 1.0f + 0.12f * std::sin(PI * std::min(hop * 1.6f, 1.0f));
  } else if (!_hopLanded) {
    _hopLanded = true;
    Land(now, 0.12f);
  }

  const float drop = static_cast<float>(now - _dropTime) / DROP_SECONDS;
  if (drop < 1.0f) {
    lift += DROP_HEIGHT * (1.0f - drop * drop);
    squash *= 1.15f;
  } else if (!_dropLanded) {
    _dropLanded = true;
    Land(now, 0.28f);
  }

  const float settle = static_cast<float>(now - _landTime);
  if (settle < SETTLE_SECONDS) squash *= 1.0f - _landStrength * std::exp(-9.0f * settle) * std::cos(22.0f * settle);

  _squash = squash;
  _lift = lift;
  if (std::abs(squash - 1.0f) < 1e-4f && lift < 1e-4f) {
    Rest();
    return;
  }
  const float girth = 1.0f / std::sqrt(squash);
  _body->localScale = _restScale * glm::vec3(girth, squash, girth);
  _body->localPosition = _restPosition + glm::vec3(0.0f, lift, 0.0f);
  _atRest = false;
}
