// The meeple-muster executable: reads the command line, installs the platform services, builds
// the game and runs it in a window, headless, as the autoplayer or as the level checker.
#include "app/Run.h"

#ifdef __EMSCRIPTEN__
// The page has no command line and no files: nothing of the rest is linked into it (the file
// streams alone would bring the whole of iostream and locale along).
int main(int argc, char** argv) { return RunWeb(argc, argv); }
#else
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/resources/Resources.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/FileSettingsStore.h"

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

  if (!cl.levelsFile.empty()) {
    std::ifstream in(cl.levelsFile, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "meeple-muster: cannot read the level document \"%s\"\n", cl.levelsFile.c_str());
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    Resources::Override("levels", text.str());
  }
  if (cl.checkLevels) return RunLevelCheck(cl);

  if (cl.seed) Random::Seed(*cl.seed);
  const std::string dataDir = cl.dataDir.empty() ? DefaultDataDirectory() : cl.dataDir;
  SettingsStore::SetCurrent(std::make_unique<FileSettingsStore>(dataDir));
  return RunGame(cl, dataDir);
}
#endif
