// Sound figures: the time to make every game sound from its recipe, which the desktop spends at
// start-up and the browser on the first tap, and the music loop alone, the largest of them.
#include <benchmark/benchmark.h>

#include "content/GameSounds.h"
#include "platform/services/SoundSynth.h"

static void BM_RenderEveryGameSound(benchmark::State& state) {
  std::size_t samples = 0;
  for (auto _ : state) {
    samples = 0;
    for (const auto& [name, recipe] : GameSounds()) samples += SoundSynth::Render(recipe).size();
    benchmark::DoNotOptimize(samples);
  }
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_RenderEveryGameSound)->Unit(benchmark::kMillisecond);

static void BM_RenderMusic(benchmark::State& state) {
  const SoundRecipe* music = nullptr;
  for (const auto& [name, recipe] : GameSounds())
    if (name == "Music") music = &recipe;
  for (auto _ : state) benchmark::DoNotOptimize(SoundSynth::Render(*music));
}
BENCHMARK(BM_RenderMusic)->Unit(benchmark::kMillisecond);
