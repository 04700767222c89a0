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

LocalStorageSettingsStore::LocalStorageSettingsStore() {
  mm_storage_persist();
  char* raw = mm_storage_get(KEY);
  if (!raw) return;
  const std::string text(raw);
  std::free(raw);
  std::string error;
  if (SettingsSerializer::Parse(text, MutableValues(), error)) return;
  const std::string aside = std::string(KEY) + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  mm_storage_set(aside.c_str(), text.c_str());
  Log::Error("The saved settings could not be read (" + error + "); they were kept aside as " + aside +
             " and the game starts with defaults");
}

void LocalStorageSettingsStore::Persist() {
  static bool warned = false;
  if (mm_storage_set(KEY, SettingsSerializer::Serialize(Values()).c_str())) {
    warned = false;
    return;
  }
  if (!warned) Log::Error("The browser refused to save the settings (storage full or disabled)");
  warned = true;
}
