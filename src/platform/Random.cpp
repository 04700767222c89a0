// The shared generator: one Mersenne twister for the whole game.
#include "platform/Random.h"

#include "platform/ProcessState.h"

namespace {
// A reset draws a fresh seed, as a new process does.
[[maybe_unused]] const bool resetRegistered =
    ProcessState::OnReset([] { Random::Engine().seed(std::random_device{}()); });
}  // namespace

std::mt19937& Random::Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b - 1)(Engine());
}

float Random::Range(float a, float b) {
  if (b <= a) return a;
  // Both ends included: draw on a fine integer grid so that b itself can come up.
  constexpr std::uint32_t STEPS = 1u << 24;
  const auto k = std::uniform_int_distribution<std::uint32_t>(0, STEPS)(Engine());
  return a + (b - a) * (static_cast<float>(k) / static_cast<float>(STEPS));
}
