// The settings store: the persisted key-value store of integers and strings that keeps the
// player's progress and options. Backends: memory (tests), a file (desktop), localStorage (browser).
#pragma once
#include <memory>
#include <string>

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // A key holds one value of one type: reading it as the other type gives the default.
  virtual int GetInt(const std::string& key, int defaultValue) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;

  // Changes made between BeginBatch and the matching EndBatch reach the persisted copy in one
  // write at the end, so a kill keeps all of them or none. Batches nest: the outermost one writes.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}

  // A batch on the current store for as long as it lives.
  class Batch {
   public:
    Batch() : _store(Current()) { _store.BeginBatch(); }
    ~Batch() { _store.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& _store;
  };

  // The store the game uses; tests and the app install one. Never null: defaults to a memory store.
  static SettingsStore& Current();
  // Installing null puts a fresh memory store in place.
  static void SetCurrent(std::unique_ptr<SettingsStore> store);
};
