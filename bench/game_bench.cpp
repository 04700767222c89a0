// The whole game headless, as the built-in player plays it:
//   HeadlessSecondOfPlay   sixty frames (one second of game time) of the best player working
//                          through the campaign from level 1, in the headless frame loop as the
//                          headless game runs it (nothing drawn); x_real_time is game seconds per
//                          second of the machine
//   ClashFrame             one frame of level 60's clash, the crowds fighting, with the heap
//                          allocations it makes (counted by the bench's own operator new) in
//                          the frames before the fight is decided; the frames after it (the
//                          win screen, the NEXT press) are timed but not counted
#include <benchmark/benchmark.h>

#include <algorithm>

#include "BenchAllocations.h"
#include "PlayedGame.h"
#include "core/EventsManager.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace {
using bench::FRAME;
using bench::PlayedGame;

struct DecidedProbe {
  bool decided = false;
  void Decided() { decided = true; }
};

void BM_HeadlessSecondOfPlay(benchmark::State& state) {
  PlayedGame g;
  for (auto _ : state) HeadlessBackend::Run([&](float dt) { return g.game->Frame(dt); }, 60);
  state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["levels_played"] = static_cast<double>(g.player->Reports().size());
}
BENCHMARK(BM_HeadlessSecondOfPlay)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ClashFrame(benchmark::State& state) {
  PlayedGame g;
  // Two frames into the fight, past the first contacts.
  if (!g.PlayToClash(2)) {
    state.SkipWithError("level 60 never reached its clash");
    return;
  }
  DecidedProbe probe;
  EventsManager::LevelWonEvent.Subscribe(&probe, &DecidedProbe::Decided);
  EventsManager::LevelLostEvent.Subscribe(&probe, &DecidedProbe::Decided);
  long long allocations = 0, frames = 0, worst = 0;
  for (auto _ : state) {
    const long long before = BenchAllocations();
    const bool fighting = !probe.decided;
    g.game->Frame(FRAME);
    if (!fighting || probe.decided) continue;
    const long long made = BenchAllocations() - before;
    allocations += made;
    worst = std::max(worst, made);
    ++frames;
  }
  EventsManager::LevelWonEvent.Unsubscribe(&probe, &DecidedProbe::Decided);
  EventsManager::LevelLostEvent.Unsubscribe(&probe, &DecidedProbe::Decided);
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  state.counters["allocs_worst_frame"] = static_cast<double>(worst);
  state.counters["clash_frames"] = static_cast<double>(frames);
  state.counters["objects"] = static_cast<double>(g.game->GetScene().ObjectCount());
}
// The clash lasts a few seconds: a fixed count of frames stays inside it.
BENCHMARK(BM_ClashFrame)->Unit(benchmark::kMicrosecond)->Iterations(90);
}  // namespace
