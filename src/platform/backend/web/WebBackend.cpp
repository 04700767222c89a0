// The browser's frame loop and input. Screen points are drawing-buffer pixels with the origin at
// the lower left, as everywhere in the game.
#include "platform/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/StartupMarks.h"
#include "platform/input/Input.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/services/Audio.h"

namespace {
WebBackend::FrameFunction frameFunction;
WebBackend::DrawFunction drawFunction;
GlRenderer* renderer = nullptr;
std::unique_ptr<RenderQuality> quality;
double lastTime = 0;
// The game's own work in the last frame, seconds: RenderQuality tells from it whether drawing is
// what holds frames back.
double lastWork = -1;
bool hidden = false;
bool firstFrameAnnounced = false;
double cssWidth = 1, cssHeight = 1, pixelRatio = 1;
// The page's size the 3D view's steps were chosen for.
double qualityCssWidth = 0, qualityCssHeight = 0;
// The drawing buffer's pixels per CSS pixel, at most the device's: lowered in steps while the 3D
// view is at its coarsest and frames still come late (the screens fill every pixel of the buffer
// and cost by their count), raised again when the finest view has held the display's rate for a
// while. Never below RATIO_FLOOR, where the screens' text is still crisp. 0: not chosen yet.
// web/shell.html sizes the page's first drawing buffer with RATIO_FLOOR too.
double canvasRatio = 0;
constexpr double RATIO_FLOOR = 1.5;
constexpr double RATIO_STEP = 0.8;
// A step that would end this close to the floor or the device's ratio goes all the way: each
// resize costs a frame tens of milliseconds, and a last one for a few percent of the pixels
// (1.91 -> 1.53 -> 1.5 on a phone at scale 3) bought nothing for it.
constexpr double RATIO_SNAP = 1.1;

constexpr const char* CANVAS = "#canvas";

// The page keeps its renderer as long as it lives: the browser keeps calling the frame.
GlRenderer& PageRenderer() {
  static GlRenderer pageRenderer;
  return pageRenderer;
}

// clang-format off
EM_JS(void, mm_first_frame, (), {
  if (Module['mmFirstFrame']) Module['mmFirstFrame']();
});
// What the frames cost, for a test or a curious player with the console open: the game's own
// work a frame (milliseconds, the mean of the last few frames), the 3D view's resolution and the
// drawing buffer's pixels per CSS pixel.
EM_JS(void, mm_frame_stats, (double workMs, double scale, int samples, double ratio), {
  window['mmFrameStats'] = { 'workMs': workMs, 'scale': scale, 'samples': samples, 'ratio': ratio };
});
// clang-format on

// The 3D view starts without multisampling and earns it by a steady spell: a software renderer
// at 4 samples was late on every frame of the level's first second, and its first step down, to
// a target of another kind, stalled a frame for a third of a second.
std::unique_ptr<RenderQuality> NewQuality(double pixels) {
  return std::make_unique<RenderQuality>(pixels, RenderQuality::START_BUDGET, 0.0f, false);
}

// `deviceRatio`: the device's pixels per CSS pixel, asked once a frame.
void FitCanvas(double deviceRatio) {
  emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
  if (canvasRatio <= 0 && cssWidth >= 1 && cssHeight >= 1) {
    // The first frames: the finest ratio whose buffer a phone's GPU is known to fill in time.
    const double fits = std::sqrt(RenderQuality::START_BUDGET / (cssWidth * cssHeight));
    canvasRatio = fits < RATIO_FLOOR ? RATIO_FLOOR : fits;
  }
  pixelRatio = canvasRatio > 0 && canvasRatio < deviceRatio ? canvasRatio : deviceRatio;
  if (cssWidth < 1) cssWidth = 1;
  if (cssHeight < 1) cssHeight = 1;
  const int w = static_cast<int>(cssWidth * pixelRatio + 0.5);
  const int h = static_cast<int>(cssHeight * pixelRatio + 0.5);
  if (w != Screen::Width() || h != Screen::Height()) {
    // Setting a canvas's size, even to the one it has, makes its drawing buffer again; the
    // page sizes it before the game starts.
    int canvasWidth = 0, canvasHeight = 0;
    emscripten_get_canvas_element_size(CANVAS, &canvasWidth, &canvasHeight);
    if (canvasWidth != w || canvasHeight != h) emscripten_set_canvas_element_size(CANVAS, w, h);
    Screen::SetSize(w, h);
    Screen::SetDpi(static_cast<float>(96.0 * pixelRatio));
    if (quality && cssWidth == qualityCssWidth && cssHeight == qualityCssHeight) {
      // The buffer's own step on the same page (Starved, Ample): the 3D view keeps its step.
      // Starting again from the step the new size calls for had the view made fine again and
      // every frame late until it came back down.
      quality->Restart();
    } else {
      // A new size costs differently: start again from the step that size calls for.
      quality = NewQuality(static_cast<double>(w) * h);
      qualityCssWidth = cssWidth;
      qualityCssHeight = cssHeight;
    }
  }
}

void Press(double x, double y) {
  Input::QueuePress({static_cast<float>(x * pixelRatio), static_cast<float>((cssHeight - y) * pixelRatio)});
}

EM_BOOL OnTouchStart(int, const EmscriptenTouchEvent* e, void*) {
  for (int i = 0; i < e->numTouches; ++i)
    if (e->touches[i].isChanged) {
      Press(e->touches[i].targetX, e->touches[i].targetY);
      break;
    }
  return EM_TRUE;  // no scroll, zoom, selection or emulated mouse event
}

EM_BOOL OnTouchOther(int, const EmscriptenTouchEvent*, void*) { return EM_TRUE; }

// The browser lets a page start its sound when a touch ends, not when it starts.
EM_BOOL OnTouchEnd(int, const EmscriptenTouchEvent*, void*) {
  AudioDevice::Current().Start();
  return EM_TRUE;
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* e, void*) {
  AudioDevice::Current().Start();
  if (e->button == 0) Press(e->targetX, e->targetY);
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  hidden = e->hidden;
  AudioDevice::Current().SetSuspended(hidden);
  lastTime = emscripten_get_now();  // no catch-up for the time the page was away
  if (quality) quality->Restart();
  return EM_FALSE;
}

// The longest slice of game time one step of the game is given, and the longest gap between
// frames that still counts as play: a longer one (a debugger, a tab the browser froze without
// telling) is not turned into a jump in game time.
constexpr double MAX_SLICE = 0.1;
constexpr double STALL = 1.0;

// One frame of the game; false once the game has ended.
bool Frame() {
  const double now = emscripten_get_now();
  double dt = (now - lastTime) / 1000.0;
  lastTime = now;
  if (hidden) return true;
  if (dt < 0) dt = 0;
  const double deviceRatio = emscripten_get_device_pixel_ratio();
  if (dt > STALL) {
    dt = MAX_SLICE;
  } else if (quality) {
    quality->AddFrame(dt, lastWork);
    const double floor = deviceRatio < RATIO_FLOOR ? deviceRatio : RATIO_FLOOR;
    if (quality->Starved() && pixelRatio > floor + 1e-3) {
      canvasRatio = pixelRatio * RATIO_STEP < floor * RATIO_SNAP ? floor : pixelRatio * RATIO_STEP;
    } else if (quality->Ample() && pixelRatio < deviceRatio - 1e-3) {
      canvasRatio = pixelRatio / RATIO_STEP > deviceRatio / RATIO_SNAP ? deviceRatio : pixelRatio / RATIO_STEP;
    }
  }
  if (!firstFrameAnnounced) StartupMark("first-frame");
  FitCanvas(deviceRatio);
  // A slow device plays at the true pace, not in slow motion: a long frame reaches the game in
  // slices no longer than MAX_SLICE, so each step stays as short as the game expects.
  do {
    const double slice = dt > MAX_SLICE ? MAX_SLICE : dt;
    dt -= slice;
    if (!frameFunction(static_cast<float>(slice))) return false;
  } while (dt > 1e-9);
  const SceneResolution resolution = quality ? quality->Current() : SceneResolution{};
  renderer->SetSceneResolution(resolution.scale, resolution.samples);
  if (!firstFrameAnnounced) StartupMark("first-frame-ticked");
  drawFunction(*renderer);
  if (!firstFrameAnnounced) StartupMark("first-frame-drawn");
  if (!renderer->ProgramError().empty()) {
    Log::Error("The renderer cannot start: " + renderer->ProgramError());
    return false;
  }
  static double work = 0;
  static int frames = 0;
  const double workMs = emscripten_get_now() - now;
  work += workMs;
  lastWork = workMs / 1000.0;
  if (++frames == 30) {
    mm_frame_stats(work / frames, resolution.scale, resolution.samples, pixelRatio);
    work = 0;
    frames = 0;
  }
  if (!firstFrameAnnounced) {
    firstFrameAnnounced = true;
    mm_first_frame();
  }
  return true;
}

// The browser's animation frames, asked for one at a time: html5's loop, not emscripten's main
// loop, whose library (fullscreen, pointer lock, its own timing modes) the page does not need.
EM_BOOL LoopFrame(double, void*) { return Frame() ? EM_TRUE : EM_FALSE; }
}  // namespace

glm::vec2 WebBackend::ScreenToCss(glm::vec2 p) {
  return {static_cast<float>(p.x / pixelRatio), static_cast<float>(cssHeight - p.y / pixelRatio)};
}

bool WebBackend::CreateContext() {
  // The page's script (web/shell.html) has made this context already, with these attributes and
  // this size, while the game downloaded: asking the canvas again hands that one over. Keep the
  // two in step.
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  // The 3D view chooses its own multisampling and resolution (RenderQuality); the screens are
  // flat shapes with smoothed edges and need none. A multisampled page buffer would cost every
  // pixel of the screen several samples on every frame.
  attrs.antialias = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  // The renderer uses WebGL 2 itself and no extension: asking for them all costs start-up time.
  attrs.enableExtensionsByDefault = EM_FALSE;
  attrs.alpha = EM_FALSE;
  attrs.premultipliedAlpha = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  // The buffer keeps its pixels from frame to frame: the screens around the 3D view are then
  // drawn again only where something on them changed (GlRenderer::SetScreenKept), where copying
  // them back every frame cost a software renderer a pass over most of the page.
  attrs.preserveDrawingBuffer = EM_TRUE;
  // The drawing buffer's size first: a canvas resized once it has a context makes its buffer
  // again, which costs a phone tens of milliseconds at start.
  FitCanvas(emscripten_get_device_pixel_ratio());
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(CANVAS, &attrs);
  if (ctx <= 0) {
    Log::Error("This browser has no WebGL 2");
    return false;
  }
  emscripten_webgl_make_context_current(ctx);
  // The screens that stay put are drawn once and kept: each draw costs a software renderer
  // dearly, and the screens' bands cover every pixel.
  PageRenderer().SetScreenLayer(true);
  PageRenderer().SetScreenKept(true);
  // One kind of target for the 3D view at every step without multisampling: the whole view
  // drawn straight to the page had a software renderer stall for a third of a second on a step.
  PageRenderer().SetSceneBufferAlways(true);
  // The shaders compile while the game builds its scene.
  PageRenderer().StartPrograms();
  return true;
}

bool WebBackend::Run(FrameFunction frame, DrawFunction draw) {
  GlRenderer& pageRenderer = PageRenderer();
  // The first frame waits for the shader programs once it has built its models and pictures:
  // the driver compiles them meanwhile, and while the game builds its level.
  pageRenderer.InitDeferringPrograms();
  renderer = &pageRenderer;
  frameFunction = std::move(frame);
  drawFunction = std::move(draw);
  // The canvas was sized with the context (CreateContext), and the first frame sizes it again.
  if (!quality) quality = NewQuality(static_cast<double>(Screen::Width()) * Screen::Height());
  emscripten_set_touchstart_callback(CANVAS, nullptr, EM_TRUE, OnTouchStart);
  emscripten_set_touchmove_callback(CANVAS, nullptr, EM_TRUE, OnTouchOther);
  emscripten_set_touchend_callback(CANVAS, nullptr, EM_TRUE, OnTouchEnd);
  emscripten_set_mousedown_callback(CANVAS, nullptr, EM_TRUE, OnMouseDown);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  lastTime = emscripten_get_now();
  // The first frame is drawn now, not at the next animation frame: the browser shows it with
  // its next frame all the same, and the wait for that callback is saved from the start-up.
  if (!Frame()) return renderer->ProgramError().empty();
  // Run returns, and so does main: the page's runtime stays (no exit at the end of main), the
  // game lives in statics, and the browser calls LoopFrame on every animation frame.
  emscripten_request_animation_frame_loop(LoopFrame, nullptr);
  return true;
}
