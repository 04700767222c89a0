// The desktop backend: an SDL2 window with an OpenGL ES 3.0 context, the mouse and touch as the
// pointer, window resizes as screen sizes, controller rumble as haptics, and the frame loop
// that ticks the game and draws it with the GL renderer. Also writes --screenshot frames.
// It knows nothing of the game: the app hands it a frame function, a draw function and options.
#pragma once
#include <string>

#include "platform/Callback.h"
#include "platform/render/RenderQuality.h"

class GlRenderer;

class SdlBackend {
 public:
  static constexpr int DEFAULT_WIDTH = 540;
  // The coarsest 3D view the window draws in play (a share of its width): below it a clash's
  // figures, a few dozen pixels tall, blur into one another.
  static constexpr float MIN_SCENE_SCALE = 0.72f;
  static constexpr int DEFAULT_HEIGHT = 960;
  // How the window picks its 3D view's resolution for the screen's size: a software renderer
  // starts at the whole view, a GPU where a phone's does.
  static RenderQuality NewQuality(bool softwareRenderer);
  // How the window's renderer draws in play: on a software renderer the screens that stay put
  // are kept in a layer of their own (GlRenderer::SetScreenLayer), copied onto the screen by a
  // draw; a GPU draws them all every frame.
  static void PrepareRenderer(GlRenderer& renderer, bool softwareRenderer);

  struct Options {
    // Frames to run (-1: until the window closes); with a screenshot, the frame it shows.
    long long frames = -1;
    // A PNG file to write the last frame to; empty for a normal windowed run.
    std::string screenshot;
  };
  // One step of `dt` seconds; false once the game asks to stop.
  using FrameFunction = Callback<bool(float dt)>;
  // Draws what the last frame left, with the backend's renderer.
  using DrawFunction = Callback<void(GlRenderer& renderer)>;

  // Runs until the window closes, Escape is pressed, `frame` returns false or the frames run
  // out. False (after logging why) when the window, the renderer or the screenshot failed.
  static bool Run(const Options& options, const FrameFunction& frame, const DrawFunction& draw);
  // Whether a window can be shown: false, after telling how to play or try the game instead,
  // when there is no display (a screenshot run needs none: it draws off screen).
  static bool CanShowWindow(const Options& options);
};
