// The haptics library: play one of three patterns, optionally falling back to a plain vibration
// on devices without haptic support. Backends: recording (tests), none (a desktop without a
// rumble device), controller rumble and the browser's vibration API.
#pragma once
#include <memory>
#include <vector>

enum class HapticPattern { WARNING, LIGHT_IMPACT, MEDIUM_IMPACT };

class HapticsDevice {
 public:
  virtual ~HapticsDevice() = default;
  virtual void Play(HapticPattern pattern, bool allowFallback) = 0;

  static HapticsDevice& Current();
  static void SetCurrent(std::unique_ptr<HapticsDevice> device);
};

class NullHaptics : public HapticsDevice {
 public:
  void Play(HapticPattern, bool) override {}
};

class RecordingHaptics : public HapticsDevice {
 public:
  struct Played {
    HapticPattern pattern;
    bool allowFallback;
  };
  void Play(HapticPattern pattern, bool allowFallback) override { played.push_back({pattern, allowFallback}); }
  std::vector<Played> played;
};
