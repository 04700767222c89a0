// Rumble strengths and lengths for the three patterns: a tick, a knock and a long buzz.
#include "platform/backend/sdl/SdlHaptics.h"

#include <SDL2/SDL.h>

void SdlRumbleHaptics::Play(HapticPattern pattern, bool) {
  if (!_controller) return;
  switch (pattern) {
    case HapticPattern::LIGHT_IMPACT:
      SDL_GameControllerRumble(_controller, 0x2000, 0x5000, 40);
      break;
    case HapticPattern::MEDIUM_IMPACT:
      SDL_GameControllerRumble(_controller, 0x6000, 0x8000, 80);
      break;
    case HapticPattern::WARNING:
      SDL_GameControllerRumble(_controller, 0xC000, 0xC000, 260);
      break;
  }
}
