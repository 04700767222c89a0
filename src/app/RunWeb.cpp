// The browser build's entry: localStorage for the progress, vibration for haptics, and the
// browser-driven frame loop. There is no command line and no file system in the page.
#ifdef __EMSCRIPTEN__
#include <cstdio>
#include <memory>

#include "app/Run.h"
#include "content/Game.h"
#include "platform/backend/web/LocalStorageSettingsStore.h"
#include "platform/backend/web/VibrationHaptics.h"
#include "platform/backend/web/WebBackend.h"

int RunWeb() {
  SettingsStore::SetCurrent(std::make_unique<LocalStorageSettingsStore>());
  HapticsDevice::SetCurrent(std::make_unique<VibrationHaptics>());
  if (!WebBackend::CreateContext()) return 1;
  // The game lives as long as the page: the browser keeps calling the frame function.
  static std::unique_ptr<Game> game;
  game = std::make_unique<Game>(SceneOptions{});
  if (!game->Ok()) {
    std::fprintf(stderr, "meeple-muster: %s\n", game->Error().c_str());
    return 1;
  }
  WebBackend::Run(*game, nullptr);
  return 0;
}
#endif
