// The frame clock's step and its reset.
#include "platform/routine/Time.h"

#include "platform/ProcessState.h"

const bool Time::_resetRegistered = ProcessState::OnReset(&Time::Reset);

void Time::Advance(float dt) {
  const float scaled = dt * _timeScale;
  // The callback runs while _deltaTime still holds the last frame's length: at scale 0.5, a 0.04 s
  // frame after a 0.02 s one compares 0.02 with 0.01 and calls it.
  if (scaled != _deltaTime && _beforeFrameTimeChanges) _beforeFrameTimeChanges();
  _unscaledDeltaTime = dt;
  _deltaTime = scaled;
  _gameTime += _deltaTime;
  _realTime += dt;
  ++_frameCount;
}

void Time::Reset() {
  _deltaTime = _unscaledDeltaTime = 0;
  _timeScale = 1;
  _gameTime = _realTime = 0;
  _frameCount = 0;
  _inPhysicsStep = false;
}
