// Haptic types to patterns; unknown types play the warning pattern after a log line.
#include "services/HapticManager.h"

#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/scene/Scene.h"
#include "platform/services/Haptics.h"

namespace {
// Clears the handle on a process-state reset, so the next manager created can claim it.
[[maybe_unused]] const bool resetRegistered = ProcessState::OnReset([] { HapticManager::Singleton.Reset(); });
}  // namespace

void HapticManager::OnCreate() {
  if (Singleton && Singleton.Get() != this) {
    Log::Error("Found two instances of Singleton Haptic Manger. Destroying " + gameObject->name);
    // A duplicate takes its whole game object with it and returns before it can replace the first
    // manager.
    GetScene().Destroy(gameObject);
    return;
  }
  Singleton = this;
}

// Names must match exactly, case included: "Medium" gives the medium impact, while "medium" is
// logged and plays the warning pattern set at the start.
void HapticManager::PlayHaptic(const std::string& typeOfHaptic) {
  if (!_vibrate) return;
  HapticPattern pattern = HapticPattern::WARNING;
  if (typeOfHaptic == "Warning") {
    pattern = HapticPattern::WARNING;
  } else if (typeOfHaptic == "Light") {
    pattern = HapticPattern::LIGHT_IMPACT;
  } else if (typeOfHaptic == "Medium") {
    pattern = HapticPattern::MEDIUM_IMPACT;
  } else {
    Log::Info("Haptic " + typeOfHaptic + " not found. Playing 'Waning' Haptic instead");
  }
  HapticsDevice::Current().Play(pattern, false);
}
