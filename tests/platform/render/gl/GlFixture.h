// A hidden window with a GLES 3.0 context and the renderer, shared by the tests of one suite,
// and a helper that draws frames of a scene and reads them back. Tests skip where no context
// can be had (no display and no off-screen EGL); MM_RENDER_TEST_OUT keeps frames as PNG files.
#pragma once
#ifdef MM_HAVE_SDL
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Screen.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/PixelChecks.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The GL driver keeps what it allocates while a context starts until the process ends; those
// blocks are the driver's, not the game's, so the leak checker leaves them out.
struct DriverAllocations {
  DriverAllocations() { __lsan_disable(); }
  ~DriverAllocations() { __lsan_enable(); }
};
#else
struct DriverAllocations {};
#endif

class GlFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without a display, Mesa still renders through EGL off screen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    [[maybe_unused]] const DriverAllocations driver;
    window = new SdlWindow();
    SdlWindow::Options options;
    options.visible = false;
    options.vsync = false;
    options.multisampleInSoftware = true;
    if (!window->Open(options, openError)) return;
    renderer = new GlRenderer();
    initOk = renderer->Init(initError);
  }
  static void TearDownTestSuite() {
    delete renderer;
    renderer = nullptr;
    delete window;
    window = nullptr;
  }
  void SetUp() override {
    if (!renderer) GTEST_SKIP() << "no GLES 3.0 context: " << openError;
    ASSERT_TRUE(initOk) << initError;
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    Screen::SetSize(w, h);
  }
  void TearDown() override { Screen::SetSize(1080, 1920); }

  pixels::Image Draw(Scene& scene, int frames, const std::string& name) {
    for (int i = 0; i < frames; ++i) {
      scene.Tick(1.0f / 60.0f);
      renderer->Render(scene);
    }
    pixels::Image img;
    EXPECT_TRUE(renderer->ReadPixels(img.rgba, img.width, img.height));
    if (const char* dir = std::getenv("MM_RENDER_TEST_OUT"))
      WritePng(std::string(dir) + "/" + name + ".png", img.width, img.height, img.rgba.data());
    return img;
  }

  static inline SdlWindow* window = nullptr;
  static inline GlRenderer* renderer = nullptr;
  static inline std::string openError, initError;
  static inline bool initOk = false;
};
#endif
