// Particle bursts start when enabled, in game time.
#include "platform/render/ParticleSystem.h"

#include "platform/Random.h"
#include "platform/routine/Time.h"

void ParticleSystem::OnEnable() {
  _startTime = Time::GameTime();
  if (randomSeed) seed = static_cast<unsigned>(Random::Range(1, 1 << 30));
}

float ParticleSystem::Age() const { return static_cast<float>(Time::GameTime() - _startTime); }
