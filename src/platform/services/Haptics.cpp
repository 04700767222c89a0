// The installed haptics device; nothing plays until a backend installs one.
#include "platform/services/Haptics.h"

namespace {
std::unique_ptr<HapticsDevice>& Device() {
  static std::unique_ptr<HapticsDevice> device = std::make_unique<NullHaptics>();
  return device;
}
}  // namespace

HapticsDevice& HapticsDevice::Current() { return *Device(); }
void HapticsDevice::SetCurrent(std::unique_ptr<HapticsDevice> device) {
  Device() = device ? std::move(device) : std::make_unique<NullHaptics>();
}
