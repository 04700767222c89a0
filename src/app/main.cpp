// The meeple-muster executable: reads the command line, installs the platform services, builds
// the game and runs it in a window, headless, as the autoplayer or as the level checker.
#include "app/Run.h"

#ifdef __EMSCRIPTEN__
// The page has no command line and no files: nothing of the rest is linked into it (the file
// streams alone would bring the whole of iostream and locale along).
int main(int argc, char** argv) { return RunWeb(argc, argv); }
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/CommandLine.h"
#include "core/PlayerDataManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/resources/Resources.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/FileSettingsStore.h"

namespace {
// The shipped document is about 16 KB; a file past this is not a level document.
constexpr std::size_t MAX_LEVEL_DOCUMENT_BYTES = 4u * 1024 * 1024;

// Reads the level document named on the command line, never more than the bound.
bool ReadLevelDocument(const std::string& path, std::string& text, std::string& whyNot) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    whyNot = std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    whyNot = "it is a directory, not a file";
    return false;
  }
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      whyNot = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > MAX_LEVEL_DOCUMENT_BYTES) {
      ::close(fd);
      whyNot = "it is larger than " + std::to_string(MAX_LEVEL_DOCUMENT_BYTES) +
               " bytes, far more than a level document holds";
      return false;
    }
  }
  ::close(fd);
  return true;
}

// Names a document by its content (not its path), so that its progress has a place of its own.
std::string ContentName(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "levels-%016llx", static_cast<unsigned long long>(hash));
  return name;
}
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto parsed = ParseCommandLine(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "meeple-muster: %s\n\n%s", error.c_str(), UsageText());
    return 2;
  }
  const CommandLine& cl = *parsed;
  if (cl.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("meeple-muster %s\n", MM_VERSION);
    return 0;
  }

  std::string dataDir = cl.dataDir;
  if (!cl.levelsFile.empty()) {
    std::string text, whyNot;
    if (!ReadLevelDocument(cl.levelsFile, text, whyNot)) {
      std::fprintf(stderr, "meeple-muster: cannot read the level document \"%s\": %s\n", cl.levelsFile.c_str(),
                   whyNot.c_str());
      return 1;
    }
    // Another document's wins must not move the campaign's stored level: without --data-dir its
    // progress lives in a folder of its own inside the player's data directory.
    const auto shipped = Resources::LoadText("levels");
    if (dataDir.empty() && (!shipped || *shipped != text)) dataDir = DefaultDataDirectory() + "/" + ContentName(text);
    Resources::Override("levels", std::move(text));
  }
  if (cl.checkLevels) return RunLevelCheck(cl);

  if (cl.seed) Random::Seed(*cl.seed);
  if (dataDir.empty()) dataDir = DefaultDataDirectory();
  SettingsStore::SetCurrent(std::make_unique<FileSettingsStore>(dataDir, PlayerDataManager::StoredSettings()));
  return RunGame(cl, dataDir);
}
#endif
