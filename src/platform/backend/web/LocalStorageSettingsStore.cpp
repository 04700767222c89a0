// localStorage through small JS helpers; every access is guarded, since storage can be disabled.
#include "platform/backend/web/LocalStorageSettingsStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>

#include "platform/Log.h"

// clang-format off
EM_JS(char*, mm_storage_get, (const char* key), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(key));
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
  } catch (e) { return 0; }
});
EM_JS(int, mm_storage_set, (const char* key, const char* value), {
  try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; }
  catch (e) { return 0; }
});
EM_JS(void, mm_storage_persist, (), {
  try { if (navigator.storage && navigator.storage.persist) navigator.storage.persist(); } catch (e) {}
});
// clang-format on

namespace {
// The stored text, or false when there is none (or storage is disabled).
bool ReadStored(std::string& text) {
  char* raw = mm_storage_get(LocalStorageSettingsStore::KEY);
  if (!raw) return false;
  text = raw;
  std::free(raw);
  return true;
}
}  // namespace

LocalStorageSettingsStore::LocalStorageSettingsStore(KnownSettings known) : MemorySettingsStore(std::move(known)) {
  mm_storage_persist();
  std::string text;
  if (!ReadStored(text)) return;
  _lastSeen = text;
  SettingsReading reading = SettingsSerializer::Read(text, Known());
  if (AdoptReading(reading, "the saved settings of this page")) return;
  // Kept aside once; the defaults then take the damaged value's place, so the next start is clean.
  const std::string aside = std::string(KEY) + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  if (!mm_storage_set(aside.c_str(), text.c_str())) {
    StopSaving();
    Log::Error("The saved settings could not be read (" + reading.problem +
               ") nor kept aside; the game starts with defaults, saves nothing and leaves them as they are");
    return;
  }
  Log::Error("The saved settings could not be read (" + reading.problem + "); they were kept aside as " + aside +
             " and the game starts with defaults");
  Save();
}

void LocalStorageSettingsStore::Persist() {
  // Another tab of the game may have saved since this one last looked.
  std::string stored;
  if (ReadStored(stored) && stored != _lastSeen) {
    SettingsMap theirs;
    std::string why;
    if (SettingsSerializer::Parse(stored, theirs, why) &&
        SettingsSerializer::HoldsFurtherProgress(theirs, Values(), Known())) {
      StopSaving();
      Log::Warning("Another tab of the game saved further progress; this tab saves nothing from now on, so that "
                   "progress stays. Reload the page to play on from it");
      return;
    }
  }
  const std::string text = SettingsSerializer::Serialize(Values());
  if (mm_storage_set(KEY, text.c_str())) {
    _lastSeen = text;
    _saveWarned = false;
    return;
  }
  if (!_saveWarned) Log::Error("The browser refused to save the settings (storage full or disabled)");
  _saveWarned = true;
}
