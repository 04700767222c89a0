// The browser build's entry: localStorage for the progress, vibration for haptics, Web Audio
// for sound, and the browser-driven frame loop. There is no file system in the page; the only option is
// --tap-hints (the page's ?tap-hints), which lets the built-in player point at its taps, with
// --worst (?tap-hints=worst) choosing the weakest tubes.
#ifdef __EMSCRIPTEN__
#include <cstring>
#include <memory>
#include <string>

#include "app/Run.h"
#include "autoplay/AutoPlayer.h"
#include "content/Game.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/StartupMarks.h"
#include "platform/backend/web/LocalStorageSettingsStore.h"
#include "platform/backend/web/PageBridge.h"
#include "platform/backend/web/WebAudio.h"
#include "platform/backend/web/VibrationHaptics.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/input/Input.h"
#include "platform/services/LocalAds.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/render/gl/GlRenderer.h"
#include "ui/UIManager.h"

namespace {
// What a test (or a curious player with the console open) can read of the game.
void PublishState(Game& game) {
  static int lastLevel = -1, lastCoins = -1;
  static std::string lastScreen;
  static unsigned long lastPresses = 0;
  static bool lastAdvert = false;
  const int level = GameManager::Singleton ? GameManager::Singleton->LevelIndex() : 0;
  const int coins = SettingsStore::Current().GetInt("Coins", 0);
  std::string screen;
  if (auto* ui = game.Refs().canvas ? game.Refs().canvas->GetComponent<UIManager>() : nullptr)
    for (const auto& s : ui->screens)
      if (s && s->ActiveInHierarchy() && s->name != "GameScreen") screen = s->name;
  if (screen.empty()) screen = "GameScreen";
  const unsigned long presses = Input::PressCount();
  const auto* ads = dynamic_cast<const LocalAds*>(&AdsService::Current());
  const bool advert = ads && ads->IsShowingCard();
  if (level == lastLevel && coins == lastCoins && screen == lastScreen && presses == lastPresses &&
      advert == lastAdvert)
    return;
  lastLevel = level;
  lastCoins = coins;
  lastScreen = screen;
  lastPresses = presses;
  lastAdvert = advert;
  PageBridge::PublishState(level, coins, screen, presses, advert);
}
}  // namespace

int RunWeb(int argc, char** argv) {
  StartupMark("main");
  Log::SetSink(&PageBridge::ConsoleLine);
  bool tapHints = false, worst = false;
  for (int i = 1; i < argc; ++i) {
    tapHints = tapHints || std::strcmp(argv[i], "--tap-hints") == 0;
    worst = worst || std::strcmp(argv[i], "--worst") == 0;
  }

  SettingsStore::SetCurrent(std::make_unique<LocalStorageSettingsStore>(PlayerDataManager::StoredSettings()));
  HapticsDevice::SetCurrent(std::make_unique<VibrationHaptics>());
  // Opened on the first tap (WebBackend), as browsers allow.
  AudioDevice::SetCurrent(std::make_unique<WebAudio>());
  if (!WebBackend::CreateContext()) return 1;
  StartupMark("context");
  AnalyticsLog::Shared().SetLineSink([](const std::string& line) { PageBridge::AnalyticsLine(line); });
  // The game lives as long as the page: the browser keeps calling the frame function.
  static std::unique_ptr<Game> game;
  static std::unique_ptr<AutoPlayer> player;
  game = std::make_unique<Game>(SceneOptions{});
  if (!game->Ok()) {
    Log::Error("meeple-muster: " + game->Error());
    return 1;
  }
  if (tapHints) {
    AutoPlayer::Options options;
    options.levels = 1000000;
    options.levelTimeLimit = 1e9f;
    options.thinkSeconds = 0.3f;
    // The weakest choices of tubes, to reach a lose screen (?tap-hints=worst).
    if (worst) options.strategy = Strategy::WORST;
    options.press = [](glm::vec2 p) {
      static int id = 0;
      const glm::vec2 css = WebBackend::ScreenToCss(p);
      PageBridge::TapHint(++id, css.x, css.y);
    };
    player = std::make_unique<AutoPlayer>(*game, options);
  }
  game->GetScene().AddFrameHook([] { PublishState(*game); });
  const bool ran = WebBackend::Run([](float dt) { return game->Frame(dt); },
                                   [](GlRenderer& renderer) { renderer.Render(game->GetScene()); });
  return ran ? 0 : 1;
}
#endif
