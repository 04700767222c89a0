// The installed graphics device; nothing is drawn until a renderer installs one.
#include "platform/render/Graphics.h"

namespace {
std::unique_ptr<GraphicsDevice>& Installed() {
  static std::unique_ptr<GraphicsDevice> device = std::make_unique<NullGraphics>();
  return device;
}
}  // namespace

GraphicsDevice& Graphics::Device() { return *Installed(); }
void Graphics::SetDevice(std::unique_ptr<GraphicsDevice> device) {
  Installed() = device ? std::move(device) : std::make_unique<NullGraphics>();
}
