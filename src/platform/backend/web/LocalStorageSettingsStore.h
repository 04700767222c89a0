// The browser's settings store: the whole store in one localStorage key, in the same text form
// as the desktop file, written at once on every change (localStorage writes are synchronous, so
// a refresh right after a win never loses it). A value that cannot be read is kept aside under
// a key of its own and the game starts with defaults.
#pragma once
#include <string>

#include "platform/store/MemorySettingsStore.h"

class LocalStorageSettingsStore : public MemorySettingsStore {
 public:
  static constexpr const char* KEY = "meeple-muster.settings";
  LocalStorageSettingsStore();

 protected:
  void Persist() override;
};
