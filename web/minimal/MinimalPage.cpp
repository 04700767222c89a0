// A page that does nothing but clear a WebGL 2 canvas every frame, built with the game's tool
// chain and link options and sized as the game sizes its canvas: the yardstick scripts/web-budget
// holds the game's first frame and frame rate to.
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {
constexpr const char* CANVAS = "#canvas";
bool announced = false;
int width = 0, height = 0;

// clang-format off
EM_JS(void, mm_first_frame, (), {
  if (Module['mmFirstFrame']) Module['mmFirstFrame']();
});
// clang-format on

void Frame() {
  double cssWidth = 1, cssHeight = 1;
  emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int w = static_cast<int>(cssWidth * ratio + 0.5), h = static_cast<int>(cssHeight * ratio + 0.5);
  if (w != width || h != height) {
    width = w;
    height = h;
    emscripten_set_canvas_element_size(CANVAS, w, h);
  }
  glViewport(0, 0, width, height);
  glClearColor(0.55f, 0.79f, 0.9f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!announced) {
    announced = true;
    mm_first_frame();
  }
}
}  // namespace

int main() {
  // The same context the game asks for.
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.antialias = EM_FALSE;
  attrs.alpha = EM_FALSE;
  attrs.stencil = EM_FALSE;
  attrs.premultipliedAlpha = EM_FALSE;
  attrs.enableExtensionsByDefault = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(CANVAS, &attrs);
  if (ctx <= 0) return 1;
  emscripten_webgl_make_context_current(ctx);
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}
