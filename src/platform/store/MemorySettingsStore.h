// A settings store that keeps its values in memory only (tests). The persisted backends build on
// it: they read from the same map and save it whole after every change (or once at the end of a
// batch of changes), through Persist, until they stop saving.
#pragma once
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSerializer.h"

class MemorySettingsStore : public SettingsStore {
 public:
  MemorySettingsStore() = default;
  explicit MemorySettingsStore(SettingsMap values) : _values(std::move(values)) {}

  int GetInt(const std::string& key, int defaultValue) const override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void BeginBatch() override { ++_batchDepth; }
  void EndBatch() override;

  const SettingsMap& Values() const { return _values; }

 protected:
  // For the persisted backends: `known` are the keys the game stores, so that a saved text
  // changed by hand can still be read.
  explicit MemorySettingsStore(KnownSettings known) : _known(std::move(known)) {}
  const KnownSettings& Known() const { return _known; }

  // Called through Save after every accepted change, with the whole map; a memory store keeps
  // nothing more.
  virtual void Persist() {}
  // Persists now, unless the backend has stopped saving.
  void Save() {
    if (_saving) Persist();
  }
  bool Saving() const { return _saving; }
  // From now on nothing is persisted; the values live on in memory.
  void StopSaving() { _saving = false; }
  SettingsMap& MutableValues() { return _values; }
  // Takes the values of a whole, repairable or newer reading of the saved text (`where` names
  // it in the log): a repaired one is saved again in the normal form, a newer one stops saving
  // so that it stays as the newer game left it. False for a damaged reading, which is the
  // backend's to deal with.
  bool AdoptReading(SettingsReading& reading, const std::string& where);

 private:
  bool AcceptKey(const std::string& key) const;
  // Persists at once, or at the end of the running batch.
  void Changed();

  SettingsMap _values;
  KnownSettings _known;
  bool _saving = true;
  int _batchDepth = 0;
  bool _changedInBatch = false;
};
