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
#include <memory>

#include "autoplay/AutoPlayer.h"
#include "content/Game.h"
#include "core/EventsManager.h"
#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/store/MemorySettingsStore.h"

long long BenchAllocations();

namespace {
constexpr float FRAME = 1.0f / 60.0f;

struct PlayedGame {
  LogCapture quiet;
  std::unique_ptr<Game> game;
  std::unique_ptr<AutoPlayer> player;
  PlayedGame() {
    SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
    AnalyticsLog::Shared().SetDataDirectory("");
    Random::Seed(1);
    SceneOptions options;
    options.showAds = false;
    game = std::make_unique<Game>(options);
    AutoPlayer::Options play;
    play.levels = 1000;
    play.strategy = Strategy::BEST;
    player = std::make_unique<AutoPlayer>(*game, play);
  }
};

struct ClashProbe {
  bool clashed = false, decided = false;
  void Clashed() { clashed = true; }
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
  g.game->Frame(FRAME);
  GameManager::Singleton->SetLevelIndex(60);
  EventsManager::OnLoadDevLevel(0);
  ClashProbe probe;
  EventsManagerExtension::MeeplesClashedEvent.Subscribe(&probe, &ClashProbe::Clashed);
  for (int i = 0; i < 60 * 600 && !probe.clashed; ++i) g.game->Frame(FRAME);
  EventsManagerExtension::MeeplesClashedEvent.Unsubscribe(&probe, &ClashProbe::Clashed);
  if (!probe.clashed) {
    state.SkipWithError("level 60 never reached its clash");
    return;
  }
  // Two frames into the fight, past the first contacts.
  for (int i = 0; i < 2; ++i) g.game->Frame(FRAME);
  EventsManager::LevelWonEvent.Subscribe(&probe, &ClashProbe::Decided);
  EventsManager::LevelLostEvent.Subscribe(&probe, &ClashProbe::Decided);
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
  EventsManager::LevelWonEvent.Unsubscribe(&probe, &ClashProbe::Decided);
  EventsManager::LevelLostEvent.Unsubscribe(&probe, &ClashProbe::Decided);
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  state.counters["allocs_worst_frame"] = static_cast<double>(worst);
  state.counters["clash_frames"] = static_cast<double>(frames);
  state.counters["objects"] = static_cast<double>(g.game->GetScene().ObjectCount());
}
// The clash lasts a few seconds: a fixed count of frames stays inside it.
BENCHMARK(BM_ClashFrame)->Unit(benchmark::kMicrosecond)->Iterations(90);
}  // namespace
