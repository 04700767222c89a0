// The browser's settings store: the whole store in one localStorage key, in the same text form
// as the desktop file, written at once on every change (localStorage writes are synchronous, so
// a refresh right after a win never loses it). A value that cannot be read is kept aside once
// under a key of its own and replaced by the defaults; a newer game's value is read for the
// known keys and never written over; a tab that finds further progress saved by another tab
// since it last looked stops saving rather than write over it.
#pragma once
#include <string>

#include "platform/store/MemorySettingsStore.h"

class LocalStorageSettingsStore : public MemorySettingsStore {
 public:
  static constexpr const char* KEY = "meeple-muster.settings";
  explicit LocalStorageSettingsStore(KnownSettings known = {});

 protected:
  void Persist() override;

 private:
  std::string _lastSeen;  // the stored text as this tab last read or wrote it
  bool _saveWarned = false;
};
