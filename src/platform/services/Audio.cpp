// The installed audio device; nothing sounds until a backend installs one.
#include "platform/services/Audio.h"

#include "platform/InstalledService.h"

AudioDevice& AudioDevice::Current() { return InstalledService<AudioDevice, NullAudio>::Get(); }
void AudioDevice::SetCurrent(std::unique_ptr<AudioDevice> device) {
  InstalledService<AudioDevice, NullAudio>::Set(std::move(device));
}
