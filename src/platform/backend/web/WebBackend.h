// The browser backend: a WebGL 2 canvas that fills the visible screen, touch and mouse as the
// pointer, the frame loop on requestAnimationFrame, game time paused and sound suspended while
// the page is hidden, and the sound started by the first tap. It knows nothing of the game: the
// app hands it a frame function and a draw function.
#pragma once
#include <glm/glm.hpp>

#include "platform/Callback.h"
#include "platform/render/RenderQuality.h"

class GlRenderer;

class WebBackend {
 public:
  // One step of `dt` seconds; false once the game asks to stop.
  using FrameFunction = Callback<bool(float dt)>;
  // Draws what the last frame left, with the backend's renderer, whose 3D view is already set
  // to the resolution the device's frame rate allows.
  using DrawFunction = Callback<void(GlRenderer& renderer)>;

  // Hands the loop to the browser, which calls `frame` and then `draw` on every animation
  // frame. False (after logging why) when the renderer cannot start.
  static bool Run(FrameFunction frame, DrawFunction draw);
  // Creates the WebGL 2 context on the page's canvas; false when the browser has none.
  static bool CreateContext();
  // A screen point (drawing-buffer pixels, origin lower left) in the page's CSS pixels.
  static glm::vec2 ScreenToCss(glm::vec2 screenPoint);
};
