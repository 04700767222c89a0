// Render benchmark: a frame with 400 figures on screen at 540 x 960.
//   BM_SimulateAndGather: the CPU work for the frame: one scene tick (animators and the rest
//     of the frame loop) and gathering the draw list, with the heap allocations it makes.
//   BM_GameFrameSimulateAndGather: the same for the real game on level 1, screens included.
//   BM_DrawFrameLlvmpipe/0 and /4: the whole frame drawn through GLES 3.0 and finished (Mesa's
//     llvmpipe on a machine without a GPU), without and with 4x multisampling, with its draw
//     calls; frames per second from real time. render_call_ms is the time in the renderer's
//     call, which on llvmpipe includes the driver's vertex work on the CPU.
//   BM_ClashDrawLlvmpipe: the real game's frame of level 60's clash drawn in the same window as
//     the desktop game draws it (no multisampling of the window's own, the renderer set up by
//     SdlBackend::PrepareRenderer as the game's loop sets it up): the game is played by the
//     built-in player up to the first contact and a few frames on, and that frame is then drawn
//     again and again (the clash lasts half a second of game time, too short to time frame by
//     frame; its simulation is ClashFrame in game_bench). Before the timing the frame is drawn
//     with the 3D view's resolution moved by RenderQuality from the frame intervals, as the
//     desktop game's loop does, until its choice holds; the frames are timed at the resolution it
//     settles at (scene_scale: the share of the screen's width), which depends on the machine's
//     load. fps from real time; proc_cpu_ms is the CPU time of every thread of the process per
//     frame (llvmpipe's rasterizer threads too): the work a frame takes, which a loaded machine's
//     wall time hides. MM_BENCH_SCENE_SCALE=S holds the view at S instead of settling it, and
//     MM_BENCH_SHOT=FILE.png writes the frame timed, to compare builds on the same pixels.
// The GL case needs a display or Mesa's off-screen EGL; without either it is skipped.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <vector>

#include "BenchAllocations.h"
#include "../tests/platform/render/DemoScene.h"
#include "PlayedGame.h"
#include "content/art/Art.h"
#include "platform/Screen.h"
#include "platform/render/MeshRegistry.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/ScreenList.h"
#include "content/Game.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UIInput.h"
#include "platform/input/Input.h"

#ifdef MM_HAVE_SDL
#include <GLES3/gl3.h>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/gl/GlRenderer.h"
#endif

// Every heap allocation in the process is counted, so a frame's share can be reported.
namespace {
std::atomic<long long> g_allocations{0};
}
long long BenchAllocations() { return g_allocations.load(std::memory_order_relaxed); }
// Not inlined: gcc would then see the malloc() inside and call the delete that follows a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
constexpr int FIGURES = 400;
constexpr int WIDTH = 540, HEIGHT = 960;

struct BenchScene {
  Scene scene;
  BenchScene() {
    RegisterArt();
    demo::Layout layout;
    layout.meeplesPerTube = 0;
    layout.extraCrowd = FIGURES;
    layout.enemies = 0;
    layout.cameraOverCrowd = true;
    demo::Build(scene, layout);
    scene.Start();
    for (int i = 0; i < 30; ++i) scene.Tick(1.0f / 60.0f);
  }
};

int FiguresDrawn(const RenderFrame& frame) {
  int n = 0;
  for (const auto& b : frame.batches)
    if ((b.pass == DrawPass::OPAQUE || b.pass == DrawPass::TRANSPARENT) &&
        MeshRegistry::Get(b.mesh).name.rfind("meeple", 0) == 0)
      n += static_cast<int>(b.count);
  return n;
}

void BM_SimulateAndGather(benchmark::State& state) {
  Screen::SetSize(WIDTH, HEIGHT);
  BenchScene s;
  RenderList list;
  RenderFrame frame;
  list.Build(s.scene, frame);
  long long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long long before = BenchAllocations();
    s.scene.Tick(1.0f / 60.0f);
    if (Camera* cam = Camera::Main()) cam->RunBeforeCull();
    list.Build(s.scene, frame);
    allocations += BenchAllocations() - before;
    ++frames;
    benchmark::DoNotOptimize(frame.instances.data());
  }
  state.counters["figures"] = FiguresDrawn(frame);
  state.counters["batches"] = static_cast<double>(frame.batches.size());
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}
BENCHMARK(BM_SimulateAndGather)->Unit(benchmark::kMillisecond);

// The real game's frame on level 1 after PLAY, screens included: the steady frame of a player
// looking at the level.
void BM_GameFrameSimulateAndGather(benchmark::State& state) {
  Screen::SetSize(WIDTH, HEIGHT);
  SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
  AnalyticsLog::Shared().SetDataDirectory("");
  SceneOptions options;
  options.showAds = false;
  Game game(options);
  for (int i = 0; i < 10; ++i) game.Frame(1.0f / 60.0f);
  if (SceneObject* play = UIInput::FindControl(game.GetScene(), "PlayButton"))
    Input::QueuePress(*UIInput::ScreenCenterOf(*play));
  for (int i = 0; i < 120; ++i) game.Frame(1.0f / 60.0f);
  RenderList list;
  ScreenList screens;
  RenderFrame frame;
  long long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long long before = BenchAllocations();
    game.Frame(1.0f / 60.0f);
    if (Camera* cam = Camera::Main()) cam->RunBeforeCull();
    list.Build(game.GetScene(), frame);
    screens.Build(game.GetScene(), frame);
    allocations += BenchAllocations() - before;
    ++frames;
    benchmark::DoNotOptimize(frame.instances.data());
  }
  state.counters["instances"] = static_cast<double>(frame.instances.size());
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  Screen::SetSize(1080, 1920);
}
BENCHMARK(BM_GameFrameSimulateAndGather)->Unit(benchmark::kMillisecond);

#ifdef MM_HAVE_SDL
// A hidden 540 x 960 window with its renderer; false (and the benchmark skipped) where no GLES
// 3.0 context can be had. `samples` and `multisampleInSoftware` as SdlWindow::Options takes them.
bool OpenBenchWindow(benchmark::State& state, SdlWindow& window, GlRenderer& renderer, int samples,
                     bool multisampleInSoftware) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SdlWindow::Options options;
  options.width = WIDTH;
  options.height = HEIGHT;
  options.visible = false;
  options.vsync = false;
  options.samples = samples;
  options.multisampleInSoftware = multisampleInSoftware;
  std::string error;
  if (!window.Open(options, error)) {
    state.SkipWithError(("no GLES 3.0 context: " + error).c_str());
    return false;
  }
  int w = 0, h = 0;
  window.DrawableSize(w, h);
  Screen::SetSize(w, h);
  if (!renderer.Init(error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  return true;
}

void BM_DrawFrameLlvmpipe(benchmark::State& state) {
  SdlWindow window;
  GlRenderer renderer;
  RegisterArt();  // before the renderer builds the models on its first draw
  // Argument 0: as the game plays (no multisampling on a software rasterizer); 4: as the
  // screenshots are taken, with 4x multisampling.
  const int samples = static_cast<int>(state.range(0));
  if (!OpenBenchWindow(state, window, renderer, samples, samples > 0)) return;
  BenchScene s;
  renderer.Render(s.scene);
  glFinish();
  double submitSeconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    s.scene.Tick(1.0f / 60.0f);
    const auto t0 = std::chrono::steady_clock::now();
    renderer.Render(s.scene);
    submitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    glFinish();
    ++frames;
  }
  state.counters["figures"] = FiguresDrawn(renderer.LastFrame());
  state.counters["draw_calls"] = renderer.LastStats().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.LastStats().triangles);
  state.counters["samples"] = window.Samples();
  state.counters["render_call_ms"] = frames ? submitSeconds / frames * 1000.0 : 0;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  Screen::SetSize(1080, 1920);
}
BENCHMARK(BM_DrawFrameLlvmpipe)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// Draws frames of `scene` with the 3D view at the resolution RenderQuality picks from their
// intervals, as the desktop game's loop does, until the pick has held for STEADY seconds (at
// most LONGEST); the resolution is left set.
void SettleResolution(GlRenderer& renderer, Scene& scene) {
  constexpr double STEADY = 4.0, LONGEST = 40.0;
  RenderQuality quality = SdlBackend::NewQuality(true);  // the desktop's, on a software renderer
  double held = 0, total = 0;
  auto last = std::chrono::steady_clock::now();
  while (held < STEADY && total < LONGEST) {
    const SceneResolution before = quality.Current();
    renderer.SetSceneResolution(before.scale, before.samples);
    renderer.Render(scene);
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    quality.AddFrame(seconds);
    total += seconds;
    held = quality.Current() == before ? held + seconds : 0;
  }
}

void BM_ClashDrawLlvmpipe(benchmark::State& state) {
  SdlWindow window;
  GlRenderer renderer;
  RegisterArt();  // before the renderer builds the models on its first draw
  // The desktop game's own window in play: no multisampling of its own.
  if (!OpenBenchWindow(state, window, renderer, 0, false)) return;
  SdlBackend::PrepareRenderer(renderer, window.SoftwareRenderer());
  bench::PlayedGame played;
  if (!played.PlayToClash(6)) {
    state.SkipWithError("level 60 never reached its clash");
    return;
  }
  Game& game = *played.game;
  // MM_BENCH_SCENE_SCALE=S holds the 3D view at S of the window instead (builds compared in turns
  // on a loaded machine then draw the same pixels).
  if (const char* scale = std::getenv("MM_BENCH_SCENE_SCALE")) {
    renderer.SetSceneResolution(std::strtof(scale, nullptr), 0);
  } else {
    SettleResolution(renderer, game.GetScene());
  }
  renderer.Render(game.GetScene());
  glFinish();
  long long frames = 0;
  timespec c0{}, c1{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
  for (auto _ : state) {
    renderer.Render(game.GetScene());
    glFinish();
    ++frames;
  }
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
  state.counters["proc_cpu_ms"] = ((c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6) / std::max(1LL, frames);
  state.counters["figures"] = FiguresDrawn(renderer.LastFrame());
  state.counters["draw_calls"] = renderer.LastStats().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.LastStats().triangles);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["scene_scale"] = renderer.SceneScale();
  // MM_BENCH_SHOT=FILE.png keeps the frame timed, to compare the picture before and after a change.
  if (const char* shot = std::getenv("MM_BENCH_SHOT")) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!renderer.ReadPixels(rgba, w, h) || !WritePng(shot, w, h, rgba.data())) state.SkipWithError("cannot write MM_BENCH_SHOT");
  }
  Screen::SetSize(1080, 1920);
}
BENCHMARK(BM_ClashDrawLlvmpipe)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
