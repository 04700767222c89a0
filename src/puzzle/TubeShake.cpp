// The shake: a fading sine on the parts' local x, put back exactly at the end or when stopped.
#include "puzzle/TubeShake.h"

#include <cmath>

#include "platform/routine/Time.h"
#include "platform/scene/SceneObject.h"

void TubeShake::Shake() {
  // A shake already under way starts again from the parts' rest places.
  if (!_shaking) {
    _moved.clear();
    _restX.clear();
    for (const char* name : parts)
      if (SceneObject* part = gameObject->FindChild(name)) {
        _moved.push_back(part);
        _restX.push_back(part->localPosition.x);
      }
  }
  StopAllRoutines();
  _shaking = true;
  StartRoutine(ShakeRoutine());
}

Routine TubeShake::ShakeRoutine() {
  for (float t = 0; t < DURATION; t += Time::DeltaTime()) {
    const float fade = 1.0f - t / DURATION;
    Offset(AMPLITUDE * fade * std::sin(6.2831853f * WOBBLES * t / DURATION));
    co_await NextFrame();
  }
  Offset(0);
  _shaking = false;
}

void TubeShake::Offset(float x) {
  for (std::size_t i = 0; i < _moved.size(); ++i) _moved[i]->localPosition.x = _restX[i] + x;
}

void TubeShake::OnDisable() {
  if (!_shaking) return;
  StopAllRoutines();
  Offset(0);
  _shaking = false;
}
