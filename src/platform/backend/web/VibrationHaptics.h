// Haptics in the browser: navigator.vibrate where it exists (it needs a tap to have happened),
// silently nothing where it does not.
#pragma once
#include "platform/services/Haptics.h"

class VibrationHaptics : public HapticsDevice {
 public:
  void Play(HapticPattern pattern, bool allowFallback) override;
};
