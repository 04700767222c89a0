// Latching of queued presses into the frame's pointer state.
#include "platform/input/Input.h"

#include "platform/ProcessState.h"

namespace {
[[maybe_unused]] const bool resetRegistered = ProcessState::OnReset(&Input::Reset);
}  // namespace

void Input::QueuePress(const glm::vec2& screenPosition) {
  _queued = true;
  _queuedPosition = screenPosition;
}

void Input::BeginFrame() {
  _downThisFrame = _queued;
  if (_queued) {
    _position = _queuedPosition;
    ++_pressCount;
  }
  _queued = false;
}

void Input::Reset() {
  _downThisFrame = false;
  _queued = false;
  _position = glm::vec2(0.0f);
}
