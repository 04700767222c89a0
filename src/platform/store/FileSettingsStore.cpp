// File-backed settings: load with strict checks, save by temporary file + fsync + rename + fsync.
#include "platform/store/FileSettingsStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/Log.h"
#include "platform/store/DataDirectory.h"

namespace {
// Temporaries carry the writer's process id, so that two running copies of the game never write
// into one temporary, and a fresh store can tell which leftovers belong to a dead writer.
constexpr std::string_view TEMP_PREFIX = "settings.txt.tmp-";

std::string Reason(int error) { return std::strerror(error); }

// Reads the whole file; ENOENT is reported through `missing` rather than as an error.
bool ReadWholeFile(const std::string& path, std::string& text, bool& missing, std::string& whyNot) {
  missing = false;
  // Never blocking: a FIFO of that name would otherwise hold the game at its start for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) {
      missing = true;
      return false;
    }
    whyNot = "it cannot be opened (" + Reason(errno) + ")";
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    whyNot = "it is not a regular file";
    ::close(fd);
    return false;
  }
  if (info.st_size > FileSettingsStore::MAXFILEBYTES) {
    whyNot = "it is " + std::to_string(info.st_size) + " bytes, far larger than a settings file can be";
    ::close(fd);
    return false;
  }
  text.clear();
  char buffer[8192];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      whyNot = "it cannot be read (" + Reason(errno) + ")";
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    if (static_cast<long long>(text.size()) > FileSettingsStore::MAXFILEBYTES) {
      whyNot = "it is far larger than a settings file can be";
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

bool SyncDirectory(const std::string& directory, std::string& whyNot) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    whyNot = "cannot open the directory to sync it (" + Reason(errno) + ")";
    return false;
  }
  // Some file systems cannot sync a directory; the rename itself has happened, so only real
  // input/output errors count.
  bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  if (!ok) whyNot = "cannot sync the directory (" + Reason(errno) + ")";
  ::close(fd);
  return ok;
}
}  // namespace

FileSettingsStore::FileSettingsStore(std::string dataDirectory, KnownSettings known)
    : MemorySettingsStore(std::move(known)), _directory(std::move(dataDirectory)), _filePath(_directory + "/" + FILENAME) {
  std::string whyNot;
  if (!EnsureDirectory(_directory, &whyNot)) {
    StopSaving();
    Log::Error("Settings store: the data directory \"" + _directory + "\" is not usable (" + whyNot +
               "); settings are kept in memory only and will be lost when the game closes");
    return;
  }
  if (!TakeLock()) {
    StopSaving();
    Log::Warning("Settings store: another copy of the game is using the data directory \"" + _directory +
                 "\"; this copy shows the progress saved there but saves nothing, so the other copy's progress "
                 "is never written over");
  } else {
    RemoveStaleTemporaries();
  }
  Load();
}

FileSettingsStore::~FileSettingsStore() {
  if (_lockFd >= 0) ::close(_lockFd);
}

// A POSIX record lock: another process's store is refused, and the lock goes with the process
// however it ends. A directory where the lock file cannot be made (read-only) is left to the
// save errors.
bool FileSettingsStore::TakeLock() {
  const std::string path = _directory + "/" + LOCKNAME;
  _lockFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
  if (_lockFd < 0) return true;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(_lockFd, F_SETLK, &lock) == 0) return true;
  const bool taken = errno == EAGAIN || errno == EACCES;
  if (taken) {
    ::close(_lockFd);
    _lockFd = -1;
  }
  return !taken;
}

void FileSettingsStore::Load() {
  std::string text;
  std::string problem;
  bool missing = false;
  if (ReadWholeFile(_filePath, text, missing, problem)) {
    SettingsReading reading = SettingsSerializer::Read(text, Known());
    if (AdoptReading(reading, "the file \"" + _filePath + "\"")) return;
    problem = reading.problem;
  } else if (missing) {
    return;
  }
  // The owner of the directory deals with the file; a second copy only stays away from it.
  if (!Saving()) {
    Log::Error("Settings store: the file \"" + _filePath + "\" is unusable: " + problem +
               ". This copy starts with default settings and leaves the file as it is");
    return;
  }
  std::string movedTo;
  std::string whyNotMoved;
  if (MoveAside(movedTo, whyNotMoved)) {
    Log::Error("Settings store: the file \"" + _filePath + "\" is unusable: " + problem + ". It was moved to \"" +
               movedTo + "\" and the game starts with default settings");
    return;
  }
  // Saving now would replace the only copy of the player's old file; keep away from it instead.
  StopSaving();
  Log::Error("Settings store: the file \"" + _filePath + "\" is unusable: " + problem +
             ", and it could not be moved aside (" + whyNotMoved +
             "). The game starts with default settings kept in memory only, and the file is left as it is");
}

bool FileSettingsStore::MoveAside(std::string& movedTo, std::string& whyNot) const {
  std::string stem = _directory + "/settings.bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    std::string candidate = stem + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + ".txt";
    // A hard link never replaces an existing file, so an earlier bad file stays whole.
    if (::link(_filePath.c_str(), candidate.c_str()) == 0) {
      ::unlink(_filePath.c_str());
      movedTo = candidate;
      return true;
    }
    if (errno == EEXIST) continue;
    // No hard links here (a directory, or a file system without them): check, then rename.
    struct stat info {};
    if (::lstat(candidate.c_str(), &info) == 0) continue;
    if (::rename(_filePath.c_str(), candidate.c_str()) == 0) {
      movedTo = candidate;
      return true;
    }
    whyNot = Reason(errno);
    return false;
  }
  whyNot = "too many earlier bad files with the same time";
  return false;
}

void FileSettingsStore::RemoveStaleTemporaries() const {
  DIR* dir = ::opendir(_directory.c_str());
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.substr(0, TEMP_PREFIX.size()) != TEMP_PREFIX) continue;
    std::string_view digits = name.substr(TEMP_PREFIX.size());
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
      continue;
    pid_t owner = static_cast<pid_t>(std::stol(std::string(digits)));
    // Our own name is free to take: this thread is the only writer of it in this process.
    bool dead = owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH);
    if (dead) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

bool FileSettingsStore::WriteAtomically(const std::string& text, std::string& whyNot) const {
  std::string tempPath = _directory + "/" + std::string(TEMP_PREFIX) + std::to_string(::getpid());
  int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    whyNot = "cannot create the temporary file \"" + tempPath + "\" (" + Reason(errno) + ")";
    return false;
  }
  FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    whyNot = "cannot write the temporary file (" + Reason(errno) + ")";
    ::close(fd);
    ::unlink(tempPath.c_str());
    return false;
  }
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
  int error = errno;
  if (written && ::fsync(fd) != 0) {
    written = false;
    error = errno;
  }
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    whyNot = "cannot write the temporary file \"" + tempPath + "\" (" + Reason(error) + ")";
    ::unlink(tempPath.c_str());
    return false;
  }
  if (::rename(tempPath.c_str(), _filePath.c_str()) != 0) {
    whyNot = "cannot put the new file in place (" + Reason(errno) + ")";
    ::unlink(tempPath.c_str());
    return false;
  }
  return SyncDirectory(_directory, whyNot);
}

void FileSettingsStore::Persist() {
  std::string text = SettingsSerializer::Serialize(Values());
  std::string whyNot;
  bool saved = false;
  if (static_cast<long long>(text.size()) > MAXFILEBYTES) {
    whyNot = "the settings would take " + std::to_string(text.size()) + " bytes, more than a settings file may hold";
  } else {
    saved = WriteAtomically(text, whyNot);
  }
  // One error line for a run of failures, so a full disk does not flood the log every frame.
  if (!saved && !_saveFailing) {
    _saveFailing = true;
    Log::Error("Settings store: cannot save \"" + _filePath + "\": " + whyNot +
               "; the changes are kept in memory and saving is tried again at the next change");
  } else if (saved && _saveFailing) {
    _saveFailing = false;
    Log::Info("Settings store: saving \"" + _filePath + "\" works again");
  }
}
