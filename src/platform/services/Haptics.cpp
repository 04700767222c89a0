// The installed haptics device; nothing plays until a backend installs one.
#include "platform/services/Haptics.h"

#include "platform/InstalledService.h"

HapticsDevice& HapticsDevice::Current() { return InstalledService<HapticsDevice, NullHaptics>::Get(); }
void HapticsDevice::SetCurrent(std::unique_ptr<HapticsDevice> device) {
  InstalledService<HapticsDevice, NullHaptics>::Set(std::move(device));
}
