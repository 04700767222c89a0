// The drawing services game code may call directly, between frames of the renderer: clearing the
// whole screen and choosing the drawing rectangle. A camera's before-cull hook uses them to
// paint the bars around a fitted viewport. The GL renderer installs a device that does the
// work; without one (headless) the calls are recorded, so tests can see what was asked.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/Color.h"
#include "platform/render/Camera.h"

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  virtual void ClearScreen(const Color& color) = 0;
  virtual void SetViewport(const ViewportRect& rect) = 0;
};

class Graphics {
 public:
  // Clears the colour buffer of the whole screen to `color`, and the depth buffer.
  static void ClearScreen(const Color& color);
  // Later drawing goes to this rectangle (fractions of the screen, as a camera's viewport).
  static void SetViewport(const ViewportRect& rect);

  // The device that does the work; null goes back to recording.
  static void SetDevice(GraphicsDevice* device);

  struct Call {
    enum Kind { CLEAR_SCREEN, SET_VIEWPORT } kind;
    Color color;
    ViewportRect rect;
  };
  // The calls made while no device is installed, oldest first; only the latest MAX_RECORDED are
  // kept, so a long headless run does not grow without end.
  static const std::vector<Call>& Recorded();
  static void ClearRecorded();
  static constexpr std::size_t MAX_RECORDED = 256;
};
