// A burst of particles fired when the effect is enabled. The renderer draws the particles from
// the burst's age and a seed, so a steady frame keeps no per-particle state.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/Color.h"
#include "platform/scene/Component.h"

class ParticleSystem : public Component {
 public:
  std::string shape = "confetti";  // confetti, puff, spark, ring
  Color startColor = Color::White();
  bool multiColor = false;  // confetti in many colours instead of the start colour
  int count = 24;
  float lifetime = 1.2f;
  float speed = 4.0f;
  float gravity = 6.0f;
  float size = 0.15f;
  unsigned seed = 1;
  // A burst draws its seed from the shared generator when enabled; an effect that is kept and
  // fired again sets its own, so the game's seeded draws stay as they were.
  bool randomSeed = true;

  void OnEnable() override;
  float Age() const;
  bool Playing() const { return Age() <= lifetime; }

 private:
  double _startTime = 0;
};
