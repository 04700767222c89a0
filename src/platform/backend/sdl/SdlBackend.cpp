// The desktop frame loop: events in, one game frame, one drawn frame, swap.
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/backend/sdl/SdlHaptics.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/input/Input.h"
#include "platform/routine/Time.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/services/Audio.h"
#include "platform/services/Haptics.h"

namespace {
constexpr float FIXED_FRAME = 1.0f / 60.0f;

struct Pointer {
  SdlWindow& window;
  glm::vec2 FromWindow(int x, int y) const {
    glm::ivec2 ws, ds;
    window.WindowSize(ws.x, ws.y);
    window.DrawableSize(ds.x, ds.y);
    return WindowPointToScreen({static_cast<float>(x), static_cast<float>(y)}, ws, ds);
  }
  glm::vec2 FromTouch(float x, float y) const {
    glm::ivec2 ds;
    window.DrawableSize(ds.x, ds.y);
    return TouchPointToScreen({x, y}, ds);
  }
};

// The first controller that can rumble becomes the haptics device; losing it falls back.
class Controllers {
 public:
  ~Controllers() { Close(); }
  void Open(int deviceIndex) {
    if (_controller || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    if (!SDL_GameControllerHasRumble(c)) {
      SDL_GameControllerClose(c);
      return;
    }
    _controller = c;
    HapticsDevice::SetCurrent(std::make_unique<SdlRumbleHaptics>(c));
  }
  void Removed(SDL_JoystickID id) {
    if (_controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller)) == id) Close();
  }
  void Close() {
    if (!_controller) return;
    HapticsDevice::SetCurrent(std::make_unique<NullHaptics>());
    SDL_GameControllerClose(_controller);
    _controller = nullptr;
  }

 private:
  SDL_GameController* _controller = nullptr;
};

void UpdateScreen(SdlWindow& window) {
  int w = 0, h = 0, ww = 0, wh = 0;
  window.DrawableSize(w, h);
  window.WindowSize(ww, wh);
  Screen::SetSize(w, h);
  // A desktop monitor is taken as 96 dots per inch at one drawable pixel per window pixel.
  Screen::SetDpi(96.0f * static_cast<float>(w) / static_cast<float>(std::max(ww, 1)));
}

// A video driver chosen by hand (SDL_VIDEODRIVER) is left to SDL.
bool NoDisplay() {
  auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER");
}
}  // namespace

// A game to play needs a display: without one its window would run unseen for ever.
bool SdlBackend::CanShowWindow(const Options& run) {
  if (!run.screenshot.empty() || !NoDisplay()) return true;
  Log::Error(
      "There is no display to open the game's window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
      "  To play, start it from a desktop session. To try it here, run it without a window:\n"
      "    meeple-muster --headless --autoplay 3      (the built-in player plays three levels)\n"
      "  or under a virtual display:\n"
      "    xvfb-run -s '-screen 0 540x960x24' meeple-muster");
  return false;
}

RenderQuality SdlBackend::NewQuality(bool softwareRenderer) {
  const double pixels = static_cast<double>(Screen::Width()) * Screen::Height();
  return RenderQuality(pixels, softwareRenderer ? pixels : RenderQuality::START_BUDGET, MIN_SCENE_SCALE);
}

void SdlBackend::PrepareRenderer(GlRenderer& renderer, bool softwareRenderer) {
  // llvmpipe bins every draw on the game's thread: the screens' bands, a dozen draws over most of
  // the window, cost it as much as the clash's crowds, and their pixels its rasterizer threads.
  renderer.SetScreenLayer(softwareRenderer);
  renderer.SetLayerCopiedByDraw(softwareRenderer);
}

bool SdlBackend::Run(const Options& run, const FrameFunction& frame, const DrawFunction& draw) {
  const bool screenshot = !run.screenshot.empty();
  const long long shotFrame = screenshot ? std::max<long long>(run.frames, 1) : -1;

  if (!CanShowWindow(run)) return false;
  // A screenshot needs no screen: without a display, Mesa renders off screen through EGL.
  if (screenshot && NoDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SdlWindow window;
  SdlWindow::Options options;
  options.width = DEFAULT_WIDTH;
  options.height = DEFAULT_HEIGHT;
  // A screenshot run draws as fast as it can: no waiting for the display.
  options.vsync = !screenshot;
  options.multisampleInSoftware = screenshot;
  // In play the 3D view chooses its own multisampling and resolution (RenderQuality) and the
  // screens, flat shapes with smoothed edges, need none; a screenshot keeps the window's.
  if (!screenshot) options.samples = 0;
  std::string error;
  if (!window.Open(options, error)) {
    Log::Error(error + " (run with --headless to play without a window)");
    return false;
  }
  UpdateScreen(window);

  GlRenderer renderer;
  if (!renderer.Init(error)) {
    Log::Error("The renderer cannot start: " + error);
    return false;
  }
  // A software renderer starts from the whole view without multisampling (what it filled before
  // the view adapted), a GPU from what a phone's fills in time; the frame intervals move it, never
  // below MIN_SCENE_SCALE, where a clash's crowds in the window still read as figures.
  const bool software = window.SoftwareRenderer();
  RenderQuality quality = NewQuality(software);
  // A screenshot is drawn as before, every screen in every frame.
  if (!screenshot) PrepareRenderer(renderer, software);

  Controllers controllers;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    for (int i = 0; i < SDL_NumJoysticks(); ++i) controllers.Open(i);

  const Pointer pointer{window};
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  long long frames = 0;
  bool ok = true;
  std::vector<std::uint8_t> pixels;
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE) running = false;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            UpdateScreen(window);
            quality = NewQuality(software);
          }
          // A hidden or minimised window falls silent until it is shown again.
          if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            AudioDevice::Current().SetSuspended(true);
          if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED) {
            AudioDevice::Current().SetSuspended(false);
            quality.Restart();  // the time away says nothing about drawing
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          // Touches arrive again as mouse events; the touch itself is taken below.
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Input::QueuePress(pointer.FromWindow(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID) Input::MovePointer(pointer.FromWindow(e.motion.x, e.motion.y));
          break;
        case SDL_FINGERDOWN:
          Input::QueuePress(pointer.FromTouch(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_CONTROLLERDEVICEADDED:
          controllers.Open(e.cdevice.which);
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          controllers.Removed(e.cdevice.which);
          break;
        default:
          break;
      }
    }
    if (!running) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    if (!screenshot) {
      quality.AddFrame(dt);
      const SceneResolution resolution = quality.Current();
      renderer.SetSceneResolution(resolution.scale, resolution.samples);
    }
    // Screenshots step a fixed 1/60 s, so frame N always shows the same moment.
    dt = screenshot ? FIXED_FRAME : Time::FrameSeconds(dt);
    if (!frame(dt)) break;
    draw(renderer);
    ++frames;

    if (screenshot && frames >= shotFrame) {
      int w = 0, h = 0;
      if (!renderer.ReadPixels(pixels, w, h) || !WritePng(run.screenshot, w, h, pixels.data())) {
        Log::Error("Cannot write the screenshot " + run.screenshot);
        ok = false;
      }
      break;
    }
    window.Swap();
    if (run.frames >= 0 && frames >= run.frames) break;
  }
  controllers.Close();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  return ok;
}
