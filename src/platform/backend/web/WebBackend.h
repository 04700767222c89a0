// The browser backend: a WebGL 2 canvas that fills the visible screen, touch and mouse as the
// pointer, the frame loop on requestAnimationFrame, game time paused and sound suspended while
// the page is hidden, and the sound started by the first tap.
#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "platform/render/RenderQuality.h"

class Game;
class Scene;

class WebBackend {
 public:
  // Never returns: the browser drives the loop. `render` draws the scene after each frame, its
  // 3D view at the resolution the device's frame rate allows.
  static void Run(Game& game, std::function<void(Scene&, SceneResolution)> render);
  // Creates the WebGL 2 context on the page's canvas; false when the browser has none.
  static bool CreateContext();
  // A screen point (drawing-buffer pixels, origin lower left) in the page's CSS pixels.
  static glm::vec2 ScreenToCss(glm::vec2 screenPoint);
};
