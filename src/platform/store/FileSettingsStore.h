// The desktop settings store: the file settings.txt in the data directory, rewritten whole by
// atomic replace on every change, so that a crash or a kill leaves the old or the new file.
//
// A damaged or unreadable file (anything but a regular file counts as unreadable) is logged once,
// moved aside to settings.bad-<unix time>.txt and the store starts empty. A file changed by hand
// whose lines are all known keys keeps its values and is written again in the normal form; a
// newer game's file is read for the keys this game knows and never written over. When the
// directory cannot be made or written, the error is logged once and the values live on in
// memory, so the game still runs.
//
// One copy of the game owns a data directory at a time: the store holds a lock on
// settings.lock while it lives, and a store that finds it taken by another process reads the
// values but saves nothing.
#pragma once
#include <string>

#include "platform/store/MemorySettingsStore.h"

class FileSettingsStore : public MemorySettingsStore {
 public:
  static constexpr const char* FILENAME = "settings.txt";
  // A settings file is a few hundred bytes; anything near this is not one.
  static constexpr long long MAXFILEBYTES = 16ll * 1024 * 1024;

  static constexpr const char* LOCKNAME = "settings.lock";

  // `known`: the keys the game stores, so that a file changed by hand can still be read.
  explicit FileSettingsStore(std::string dataDirectory, KnownSettings known = {});
  ~FileSettingsStore() override;
  FileSettingsStore(const FileSettingsStore&) = delete;
  FileSettingsStore& operator=(const FileSettingsStore&) = delete;

  const std::string& FilePath() const { return _filePath; }
  // False when values are only kept in memory (the directory could not be made, or a damaged file
  // could not be moved out of the way).
  bool IsPersisting() const { return Saving(); }

 protected:
  void Persist() override;

 private:
  bool TakeLock();
  void Load();
  void RemoveStaleTemporaries() const;
  bool MoveAside(std::string& movedTo, std::string& whyNot) const;
  bool WriteAtomically(const std::string& text, std::string& whyNot) const;

  std::string _directory;
  std::string _filePath;
  int _lockFd = -1;
  bool _saveFailing = false;
};
