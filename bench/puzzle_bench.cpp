// Puzzle figures: the time to build the largest shipped level (a whole level transition, the
// previous level's figures freed), and the time to resolve a tap on a tube (the ray cast from the
// camera and the tube selection), in the puzzle and with a clash's 600 hit boxes in the scene.
// The build reports the heap allocations it makes, counted by the bench's own operator new.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchAllocations.h"
#include "content/FigureTemplates.h"
#include "content/Game.h"
#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "levels/LevelLoader.h"
#include "levels/XMLLoader.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/store/MemorySettingsStore.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Pad.h"
#include "puzzle/Tube.h"
#include "autoplay/Solver.h"
#include "ui/PlayControls.h"

namespace {
struct BenchGame {
  LogCapture quiet;
  std::unique_ptr<Game> game;
  int largest = 1;
  int figures = 0;

  BenchGame() {
    SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
    Random::Seed(1);
    game = std::make_unique<Game>(SceneOptions{});
    // The level with the most figures: meeples and enemies.
    for (int level = 1; level <= XMLLoader::ReturnNumberOfLevels(); ++level) {
      const int n = XMLLoader::ReturnMeeplesPerColor(level) * static_cast<int>(XMLLoader::ReturnColorsInLevel(level).size()) +
                    XMLLoader::ReturnEnemyNumbers(level);
      if (n > figures) {
        figures = n;
        largest = level;
      }
    }
    game->Frame(1.0f / 60.0f);
    Build();
  }
  void Build() {
    GameManager::Singleton->SetLevelIndex(largest);
    EventsManager::OnLoadDevLevel(0);
    game->GetScene().FlushDestroyed();
  }
  InputManager& Selection() { return *game->Refs().gameManager->GetComponent<InputManager>(); }
  Tube* FilledTube() {
    for (Tube* tube : Selection().ActiveTubesForArrows())
      if (!tube->MeeplesInTube().empty()) return tube;
    return nullptr;
  }
  glm::vec2 ScreenPoint(Tube* tube) {
    const BoxCollider* box = tube->GetComponent<BoxCollider>();
    const glm::vec3 p = Camera::Main()->WorldToScreenPoint(
        glm::vec3(tube->gameObject->LocalToWorld() * glm::vec4(box->center, 1.0f)));
    return {p.x, p.y};
  }
  // Enemy figures with their boxes on until the scene holds `total` figure boxes.
  void AddClashBoxes(int total) {
    Scene& scene = game->GetScene();
    const int have = static_cast<int>(scene.GetPhysics().ColliderCount()) - 7;
    const ObjectTemplate enemy = EnemyMeepleTemplate();
    for (int i = have; i < total; ++i) {
      SceneObject* f = scene.Instantiate(enemy, nullptr, {(i % 30) * 0.4f - 6.0f, 0, 2.0f + (i / 30) * 0.4f},
                                         glm::quat(1, 0, 0, 0));
      f->GetComponent<BoxCollider>()->SetEnabled(true);
    }
  }
};
}  // namespace

static void BM_BuildLargestShippedLevel(benchmark::State& state) {
  BenchGame bench;
  const long long before = BenchAllocations();
  for (auto _ : state) bench.Build();
  state.counters["allocs_per_build"] =
      static_cast<double>(BenchAllocations() - before) / static_cast<double>(state.iterations());
  state.counters["level"] = bench.largest;
  state.counters["figures"] = bench.figures;
}
BENCHMARK(BM_BuildLargestShippedLevel)->Unit(benchmark::kMicrosecond);

static void BM_TapRayCast(benchmark::State& state) {
  BenchGame bench;
  if (state.range(0) > 0) bench.AddClashBoxes(static_cast<int>(state.range(0)));
  const glm::vec2 point = bench.ScreenPoint(bench.FilledTube());
  const Physics& physics = bench.game->GetScene().GetPhysics();
  for (auto _ : state) {
    RaycastHit hit;
    benchmark::DoNotOptimize(physics.RaycastFromScreen(point, hit));
  }
  state.counters["boxes"] = static_cast<double>(physics.ColliderCount());
}
BENCHMARK(BM_TapRayCast)->Arg(0)->Arg(600);

// A tap that takes a meeple out: ray cast, selection, the pop and the arrows. The meeple is put
// back between taps, outside the timing.
static void BM_TapSelectsAMeeple(benchmark::State& state) {
  BenchGame bench;
  if (state.range(0) > 0) bench.AddClashBoxes(static_cast<int>(state.range(0)));
  Tube* tube = bench.FilledTube();
  const glm::vec2 point = bench.ScreenPoint(tube);
  InputManager& selection = bench.Selection();
  for (auto _ : state) {
    Input::QueuePress(point);
    Input::BeginFrame();
    selection.SelectTube();
    state.PauseTiming();
    Meeple* meeple = selection.ActiveMeeple();
    if (!meeple) {
      state.SkipWithError("the tap selected nothing");
      break;
    }
    meeple->StopAllRoutines();
    meeple->moving = 0;
    const std::vector<Tube*> tubes = selection.ActiveTubesForArrows();
    selection.SetActiveTubes(tubes);  // drops the selection
    tube->RequestPositionInLine(meeple);
    state.ResumeTiming();
  }
  Input::Reset();
}
BENCHMARK(BM_TapSelectsAMeeple)->Arg(0)->Arg(600);

// A hint's plan, the search it costs when the player has left the last plan: the solver on the
// board of a shipped level as it is built (level 60, and the level with the longest plans), with
// the early first tube the hints ask for. Each round builds the level anew (seeded), outside the
// timing, so the figure covers several arrangements.
static void BM_HintPlan(benchmark::State& state) {
  BenchGame bench;
  bench.largest = static_cast<int>(state.range(0));
  PlayControls* controls = bench.game->GetScene().Find("GameScreen")->GetComponent<PlayControls>();
  std::uint32_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    Random::Seed(seed++);
    bench.Build();
    Board board;
    controls->ReadBoard(board);
    state.ResumeTiming();
    SolverOptions options;
    options.firstTubeEarly = state.range(1) != 0;
    options.firstTubeCandidates = static_cast<int>(state.range(1));
    benchmark::DoNotOptimize(Solver::Solve(board, options));
  }
}
// Second argument: the tubes tried for an early first tube (2 as the hints plan, 8 for all), or 0
// for the plain plan.
BENCHMARK(BM_HintPlan)->Args({60, 2})->Args({60, 8})->Args({60, 0})->Args({25, 2})->Unit(benchmark::kMillisecond);
