// The per-user data directory, following the XDG base directory convention.
#include "platform/store/DataDirectory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
constexpr const char* APP_FOLDER = "meeple-muster";

std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
}  // namespace

std::string DefaultDataDirectory() {
  // The convention says a relative XDG_DATA_HOME is invalid and must be ignored.
  std::string xdg = FromEnvironment("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/" + APP_FOLDER;
  std::string home = FromEnvironment("HOME");
  if (!home.empty()) return home + "/.local/share/" + APP_FOLDER;
  return std::string("./") + APP_FOLDER + "-data";
}

bool EnsureDirectory(const std::string& path, std::string* whyNot) {
  auto fail = [&](const std::string& part, int error) {
    if (whyNot) *whyNot = "cannot create \"" + part + "\": " + std::strerror(error);
    return false;
  };
  if (path.empty()) {
    if (whyNot) *whyNot = "the directory name is empty";
    return false;
  }
  // Walk the path one component at a time so that missing parents are made too.
  for (std::size_t cut = path.find('/', 1);; cut = path.find('/', cut + 1)) {
    std::string part = path.substr(0, cut);
    if (!part.empty() && part.back() != '/' && !IsDirectory(part)) {
      if (::mkdir(part.c_str(), 0700) != 0) {
        int error = errno;
        // Someone else may have made it in between; only a directory will do.
        if (!(error == EEXIST && IsDirectory(part))) return fail(part, error == EEXIST ? ENOTDIR : error);
      }
    }
    if (cut == std::string::npos) break;
  }
  return true;
}
