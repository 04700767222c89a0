// Haptics through a game controller's rumble motors, when one is plugged in.
#pragma once
#include "platform/services/Haptics.h"

struct _SDL_GameController;

class SdlRumbleHaptics : public HapticsDevice {
 public:
  explicit SdlRumbleHaptics(_SDL_GameController* controller) : _controller(controller) {}
  void Play(HapticPattern pattern, bool allowFallback) override;

 private:
  _SDL_GameController* _controller;
};
