// Short vibration patterns for the three haptic patterns.
#include "platform/backend/web/VibrationHaptics.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, mm_vibrate, (int a, int b, int c), {
  try {
    if (!navigator.vibrate) return;
    // Browsers block vibration until the user has interacted with the page; where userActivation
    // is missing, the call is tried anyway.
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    // WARNING sends [30, 60, 30], buzz, pause, buzz in milliseconds; a zero b sends the single
    // length a.
    navigator.vibrate(b > 0 ? [a, b, c] : a);
  } catch (e) {}
});
// clang-format on

void VibrationHaptics::Play(HapticPattern pattern, bool) {
  switch (pattern) {
    case HapticPattern::LIGHT_IMPACT: mm_vibrate(8, 0, 0); break;
    case HapticPattern::MEDIUM_IMPACT: mm_vibrate(18, 0, 0); break;
    case HapticPattern::WARNING: mm_vibrate(30, 60, 30); break;
  }
}
