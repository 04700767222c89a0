// Queueing of presses and their latching, one a frame, into the frame's pointer state.
#include "platform/input/Input.h"

#include "platform/ProcessState.h"

namespace {
[[maybe_unused]] const bool resetRegistered = ProcessState::OnReset(&Input::Reset);
}  // namespace

void Input::QueuePress(const glm::vec2& screenPosition) {
  if (_queuedCount == MAX_QUEUED_PRESSES) return;
  _queue[(_queueFirst + _queuedCount) % MAX_QUEUED_PRESSES] = screenPosition;
  ++_queuedCount;
}

void Input::BeginFrame() {
  _downThisFrame = _queuedCount > 0;
  if (!_downThisFrame) return;
  _position = _queue[_queueFirst];
  _queueFirst = (_queueFirst + 1) % MAX_QUEUED_PRESSES;
  --_queuedCount;
  ++_pressCount;
}

void Input::Reset() {
  _downThisFrame = false;
  _queueFirst = 0;
  _queuedCount = 0;
  _position = glm::vec2(0.0f);
}
