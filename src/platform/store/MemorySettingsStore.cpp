// Map-backed settings store; rejects keys that could not be saved so that every backend agrees.
#include "platform/store/MemorySettingsStore.h"

#include "platform/Log.h"

// A value stored as a string counts as absent here: get_if yields null for the other type, so the
// caller's default comes back and no conversion is tried.
int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto found = _values.find(key);
  if (found == _values.end()) return defaultValue;
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto found = _values.find(key);
  if (found == _values.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : defaultValue;
}

bool MemorySettingsStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }

// Assigning replaces whatever the key held, even a string. Changed runs for an equal value too, so
// setting the same number again still leads to a save.
void MemorySettingsStore::SetInt(const std::string& key, int value) {
  if (!AcceptKey(key)) return;
  _values[key] = value;
  Changed();
}

void MemorySettingsStore::SetString(const std::string& key, const std::string& value) {
  if (!AcceptKey(key)) return;
  _values[key] = value;
  Changed();
}

// The key is escaped for the log, so a line break inside a refused key cannot split the message.
bool MemorySettingsStore::AcceptKey(const std::string& key) const {
  if (SettingsSerializer::IsValidKey(key)) return true;
  Log::Error("Settings store: the key \"" + SettingsSerializer::EscapeString(key) +
             "\" is not valid (a key is one or more printable characters without spaces); nothing was stored");
  return false;
}

void MemorySettingsStore::Changed() {
  if (_batchDepth > 0) {
    _changedInBatch = true;
    return;
  }
  Save();
}

void MemorySettingsStore::EndBatch() {
  // Batches nest: with depth 2 the first EndBatch only lowers it to 1, and the second saves if
  // something changed. A surplus EndBatch stops at the zero test, before the decrement, so the
  // depth never goes negative.
  if (_batchDepth == 0 || --_batchDepth > 0 || !_changedInBatch) return;
  _changedInBatch = false;
  Save();
}

bool MemorySettingsStore::AdoptReading(SettingsReading& reading, const std::string& where) {
  switch (reading.kind) {
    case SettingsReading::EXACT:
      _values = std::move(reading.values);
      return true;
    case SettingsReading::REPAIRABLE:
      _values = std::move(reading.values);
      Log::Warning("Settings store: " + where + " was changed outside the game (" + reading.problem +
                   "), but every line still reads as a setting of the game: its values are kept" +
                   (_saving ? " and it is written again in the normal form" : ""));
      // Goes through Save rather than Persist, so a store that has already stopped saving takes
      // the repaired values without writing them.
      Save();
      return true;
    case SettingsReading::NEWER:
      _values = std::move(reading.values);
      _saving = false;
      Log::Warning("Settings store: " + where + " was written by a newer version of the game (format " +
                   std::to_string(reading.version) + "). This copy uses the " + std::to_string(_values.size()) +
                   " settings it knows from it for this run and saves nothing, so it stays as the newer game left it");
      return true;
    case SettingsReading::DAMAGED:
      // The current values are untouched and `reading.problem` stays filled for the caller to
      // report.
      break;
  }
  return false;
}
