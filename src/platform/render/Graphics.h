// Immediate graphics commands outside a camera's own drawing: set the viewport and clear the
// screen. The renderer installs a device that issues them to the GPU; headless runs keep the
// null device, and tests install a RecordingGraphics to see what was asked.
#pragma once
#include <memory>
#include <vector>

#include "platform/Color.h"

// A viewport in screen pixels, origin lower left.
struct PixelViewport {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelViewport&) const = default;
};

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  virtual void SetViewport(const PixelViewport& viewport) = 0;
  // Clears the depth buffer and the colour buffer (to `color`) inside the current viewport.
  virtual void ClearScreen(const Color& color) = 0;
};

class NullGraphics : public GraphicsDevice {
 public:
  void SetViewport(const PixelViewport&) override {}
  void ClearScreen(const Color&) override {}
};

class RecordingGraphics : public GraphicsDevice {
 public:
  struct Command {
    enum Kind { SET_VIEWPORT, CLEAR_SCREEN } kind;
    PixelViewport viewport;  // the viewport set, or the one a clear covered
    Color color;             // the clear colour
  };
  void SetViewport(const PixelViewport& viewport) override {
    _current = viewport;
    commands.push_back({Command::SET_VIEWPORT, viewport, {}});
  }
  void ClearScreen(const Color& color) override { commands.push_back({Command::CLEAR_SCREEN, _current, color}); }
  std::vector<Command> commands;

 private:
  PixelViewport _current;
};

class Graphics {
 public:
  static void SetViewport(const PixelViewport& viewport) { Device().SetViewport(viewport); }
  static void ClearScreen(Color color) { Device().ClearScreen(color); }

  static GraphicsDevice& Device();
  // Installs a device; null restores the one that does nothing.
  static void SetDevice(std::unique_ptr<GraphicsDevice> device);
};
