// The shared random generator. Seeded from entropy at start; only --seed and tests seed it.
#pragma once
#include <cstdint>
#include <random>

class Random {
 public:
  // Whole number from a (included) to b (excluded); a when the range is empty.
  static int Range(int a, int b);
  // Real number from a to b, both ends included.
  static float Range(float a, float b);
  // Real number from 0 to 1, both ends included.
  static float Value() { return Range(0.0f, 1.0f); }
  static void Seed(std::uint32_t seed);
  static std::mt19937& Engine();
};
