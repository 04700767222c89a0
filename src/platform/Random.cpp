// The shared generator: one Mersenne twister for the whole game.
#include "platform/Random.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/ProcessState.h"

namespace {
// A seed no run shares with another. The page takes it from the browser's Math.random: its
// std::random_device would ship the browser's crypto glue for one number.
std::uint32_t FreshSeed() {
#ifdef __EMSCRIPTEN__
  // Math.random comes as a float here: 16 bits from each of two draws.
  const auto half = [] { return static_cast<std::uint32_t>(emscripten_random() * 65536.0f) & 0xffffu; };
  return half() << 16 | half();
#else
  return std::random_device{}();
#endif
}
// A reset draws a fresh seed, as a new process does.
[[maybe_unused]] const bool resetRegistered = ProcessState::OnReset([] { Random::Engine().seed(FreshSeed()); });
}  // namespace

std::mt19937& Random::Engine() {
  static std::mt19937 engine{FreshSeed()};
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
