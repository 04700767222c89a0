// The desktop settings store: the file settings.txt in the data directory, rewritten whole by
// atomic replace on every change, so that a crash or a kill leaves the old or the new file.
//
// A damaged or unreadable file is logged once, moved aside to settings.bad-<unix time>.txt and the
// store starts empty. When the directory cannot be made or written, the error is logged once and
// the values live on in memory, so the game still runs.
#pragma once
#include <string>

#include "platform/store/MemorySettingsStore.h"

class FileSettingsStore : public MemorySettingsStore {
 public:
  static constexpr const char* FILENAME = "settings.txt";
  // A settings file is a few hundred bytes; anything near this is not one.
  static constexpr long long MAXFILEBYTES = 16ll * 1024 * 1024;

  explicit FileSettingsStore(std::string dataDirectory);

  const std::string& FilePath() const { return _filePath; }
  // False when values are only kept in memory (the directory could not be made, or a damaged file
  // could not be moved out of the way).
  bool IsPersisting() const { return _persisting; }

 protected:
  void Persist() override;

 private:
  void Load();
  void RemoveStaleTemporaries() const;
  bool MoveAside(std::string& movedTo, std::string& whyNot) const;
  bool WriteAtomically(const std::string& text, std::string& whyNot) const;

  std::string _directory;
  std::string _filePath;
  bool _persisting = true;
  bool _saveFailing = false;
};
