// The game as the built-in player plays it, for the benchmarks: a fresh store, seed 1, the best
// player; and the way to level 60's clash, which the clash benchmarks time.
#pragma once
#include <memory>

#include "autoplay/AutoPlayer.h"
#include "content/Game.h"
#include "core/EventsManager.h"
#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/store/MemorySettingsStore.h"

namespace bench {
constexpr float FRAME = 1.0f / 60.0f;

struct PlayedGame {
  LogCapture quiet;
  std::unique_ptr<Game> game;
  std::unique_ptr<AutoPlayer> player;
  PlayedGame() {
    SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
    AnalyticsLog::Shared().SetDataDirectory("");
    Random::Seed(1);
    SceneOptions options;
    options.showAds = false;
    game = std::make_unique<Game>(options);
    AutoPlayer::Options play;
    play.levels = 1000;
    play.strategy = Strategy::BEST;
    player = std::make_unique<AutoPlayer>(*game, play);
  }

  // Loads level 60 and plays it up to the crowds' first contact, then `framesOn` frames more;
  // false if the clash never came.
  bool PlayToClash(int framesOn) {
    struct Probe {
      bool clashed = false;
      void Clashed() { clashed = true; }
    } probe;
    game->Frame(FRAME);
    GameManager::Singleton->SetLevelIndex(60);
    EventsManager::OnLoadDevLevel(0);
    EventsManagerExtension::MeeplesClashedEvent.Subscribe(&probe, &Probe::Clashed);
    for (int i = 0; i < 60 * 600 && !probe.clashed; ++i) game->Frame(FRAME);
    EventsManagerExtension::MeeplesClashedEvent.Unsubscribe(&probe, &Probe::Clashed);
    if (!probe.clashed) return false;
    for (int i = 0; i < framesOn; ++i) game->Frame(FRAME);
    return true;
  }
};
}  // namespace bench
