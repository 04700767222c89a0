// Map-backed settings store; rejects keys that could not be saved so that every backend agrees.
#include "platform/store/MemorySettingsStore.h"

#include "platform/Log.h"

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
  Persist();
}

void MemorySettingsStore::EndBatch() {
  if (_batchDepth == 0 || --_batchDepth > 0 || !_changedInBatch) return;
  _changedInBatch = false;
  Persist();
}
