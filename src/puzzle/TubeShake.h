// A short sideways shake of a tube's glass, curtain and sign: the answer to a tap that cannot do
// anything (the tube is full or busy). Only those parts move, and only for a moment; the pads,
// the meeples and the hit box stay where they are, so the puzzle is exactly as before.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"

class TubeShake : public Component {
 public:
  static constexpr float DURATION = 0.28f;  // seconds
  static constexpr float AMPLITUDE = 0.07f;  // scene units at the start, fading to none
  static constexpr float WOBBLES = 4.0f;     // back-and-forth swings per shake

  // Children of this object, by name, that shake.
  std::vector<const char*> parts = {"TubeBody", "Curtain", "ModifierSign"};

  void Shake();
  bool Shaking() const { return _shaking; }
  void OnDisable() override;

 private:
  Routine ShakeRoutine();
  void Offset(float x);

  bool _shaking = false;
  std::vector<SceneObject*> _moved;
  std::vector<float> _restX;
};
