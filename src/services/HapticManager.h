// Short vibration feedback: maps the game's haptic type names onto the haptics library's three
// patterns, or plays nothing while vibration is switched off.
#pragma once
#include <string>

#include "platform/Handle.h"
#include "platform/scene/Component.h"

class HapticManager : public Component {
 public:
  static inline Handle<HapticManager> Singleton;

  bool Vibrate() const { return _vibrate; }
  void SetVibrate(bool vibrate) { _vibrate = vibrate; }

  void OnCreate() override;
  void PlayHaptic(const std::string& typeOfHaptic);
  void LevelWon() { PlayHaptic("Medium"); }
  void LevelLost() { PlayHaptic("Warning"); }

 private:
  bool _vibrate = true;
};
