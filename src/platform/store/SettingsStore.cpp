// The process-wide settings store that the game reads and writes.
#include "platform/store/SettingsStore.h"

#include "platform/store/MemorySettingsStore.h"

namespace {
std::unique_ptr<SettingsStore>& Installed() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}
}  // namespace

SettingsStore& SettingsStore::Current() {
  auto& store = Installed();
  if (!store) store = std::make_unique<MemorySettingsStore>();
  return *store;
}

void SettingsStore::SetCurrent(std::unique_ptr<SettingsStore> store) {
  Installed() = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}
