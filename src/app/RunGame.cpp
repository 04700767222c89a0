// Runs the game: in a window when the desktop build has one, otherwise headless.
#include <cstdio>

#include "app/Run.h"
#include "content/Game.h"
#include "platform/Log.h"
#include "platform/backend/headless/HeadlessBackend.h"

#ifdef MM_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

int RunGame(const CommandLine& cl, const std::string& dataDir) {
  SceneOptions options;
  options.showAds = !cl.noAds;
  options.dataDir = dataDir;
  Game game(options);
  if (!game.Ok()) {
    std::fprintf(stderr, "meeple-muster: %s\n", game.Error().c_str());
    return 1;
  }
#ifdef MM_HAVE_SDL
  if (!cl.headless) return SdlBackend::Run(game, cl);
#endif
  HeadlessBackend::Run([&](float dt) { return game.Frame(dt); }, cl.frames);
  return game.ExitCode();
}
