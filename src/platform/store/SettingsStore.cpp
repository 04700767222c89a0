// The process-wide settings store that the game reads and writes.
#include "platform/store/SettingsStore.h"

#include "platform/InstalledService.h"
#include "platform/store/MemorySettingsStore.h"

SettingsStore& SettingsStore::Current() { return InstalledService<SettingsStore, MemorySettingsStore>::Get(); }
void SettingsStore::SetCurrent(std::unique_ptr<SettingsStore> store) {
  InstalledService<SettingsStore, MemorySettingsStore>::Set(std::move(store));
}
