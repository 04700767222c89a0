// The browser's frame loop and input. Screen points are drawing-buffer pixels with the origin at
// the lower left, as everywhere in the game.
#include "platform/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/gl/GlRenderer.h"

namespace {
WebBackend::FrameFunction frameFunction;
WebBackend::DrawFunction drawFunction;
GlRenderer* renderer = nullptr;
double lastTime = 0;
bool hidden = false;
bool firstFrameAnnounced = false;
double cssWidth = 1, cssHeight = 1, pixelRatio = 1;

constexpr const char* CANVAS = "#canvas";

// clang-format off
EM_JS(void, mm_first_frame, (), {
  if (Module['mmFirstFrame']) Module['mmFirstFrame']();
});
// clang-format on

void FitCanvas() {
  emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
  pixelRatio = emscripten_get_device_pixel_ratio();
  if (cssWidth < 1) cssWidth = 1;
  if (cssHeight < 1) cssHeight = 1;
  const int w = static_cast<int>(cssWidth * pixelRatio + 0.5);
  const int h = static_cast<int>(cssHeight * pixelRatio + 0.5);
  if (w != Screen::Width() || h != Screen::Height()) {
    emscripten_set_canvas_element_size(CANVAS, w, h);
    Screen::SetSize(w, h);
    Screen::SetDpi(static_cast<float>(96.0 * pixelRatio));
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

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* e, void*) {
  if (e->button == 0) Press(e->targetX, e->targetY);
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  hidden = e->hidden;
  lastTime = emscripten_get_now();  // no catch-up for the time the page was away
  return EM_FALSE;
}

void Frame() {
  const double now = emscripten_get_now();
  double dt = (now - lastTime) / 1000.0;
  lastTime = now;
  if (hidden) return;
  // A stall (a slow device, a debugger) is not turned into a jump in game time.
  if (dt > 0.1) dt = 0.1;
  if (dt < 0) dt = 0;
  FitCanvas();
  if (!frameFunction(static_cast<float>(dt))) {
    emscripten_cancel_main_loop();
    return;
  }
  drawFunction(*renderer);
  if (!firstFrameAnnounced) {
    firstFrameAnnounced = true;
    mm_first_frame();
  }
}
}  // namespace

glm::vec2 WebBackend::ScreenToCss(glm::vec2 p) {
  return {static_cast<float>(p.x / pixelRatio), static_cast<float>(cssHeight - p.y / pixelRatio)};
}

bool WebBackend::CreateContext() {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.antialias = EM_TRUE;
  attrs.alpha = EM_FALSE;
  attrs.premultipliedAlpha = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(CANVAS, &attrs);
  if (ctx <= 0) {
    Log::Error("This browser has no WebGL 2");
    return false;
  }
  emscripten_webgl_make_context_current(ctx);
  return true;
}

bool WebBackend::Run(FrameFunction frame, DrawFunction draw) {
  // The page keeps the renderer as long as it lives: the browser keeps calling the frame.
  static GlRenderer pageRenderer;
  std::string error;
  if (!pageRenderer.Init(error)) {
    Log::Error("The renderer cannot start: " + error);
    return false;
  }
  renderer = &pageRenderer;
  frameFunction = std::move(frame);
  drawFunction = std::move(draw);
  FitCanvas();
  emscripten_set_touchstart_callback(CANVAS, nullptr, EM_TRUE, OnTouchStart);
  emscripten_set_touchmove_callback(CANVAS, nullptr, EM_TRUE, OnTouchOther);
  emscripten_set_touchend_callback(CANVAS, nullptr, EM_TRUE, OnTouchOther);
  emscripten_set_mousedown_callback(CANVAS, nullptr, EM_TRUE, OnMouseDown);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  lastTime = emscripten_get_now();
  emscripten_set_main_loop(Frame, 0, 1);
  return true;
}
