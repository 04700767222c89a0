// Level arithmetic and the load bracket.
#include "core/GameManager.h"

#include "core/EventsManager.h"
#include "core/PlayerDataManager.h"
#include "levels/LevelLoader.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/scene/Scene.h"

namespace {
// Chooses the level number and has LevelLoader build it between the start and loaded events,
// driven by event handlers once the first frame has loaded the starting level. _levelIndex is the
// state the paths share: a win only stores the following number, and LoadNextLevel moves the index
// itself. This constant exists for its initializer, which has a process reset clear the static
// Singleton.
[[maybe_unused]] const bool resetRegistered = ProcessState::OnReset([] { GameManager::Singleton.Reset(); });
}  // namespace

void GameManager::CreateSingleton() {
  // The first instance keeps the role; a later one destroys its own game object and leaves
  // Singleton as it was.
  if (Singleton && Singleton.Get() != this) {
    GetScene().Destroy(gameObject);
    Log::Warning("Two instances of Game Manager found. Destroying " + gameObject->name);
    return;
  }
  Singleton = this;
}

LevelLoader* GameManager::Loader() const { return GetComponent<LevelLoader>(); }

void GameManager::OnFirstFrame() {
  auto* data = GetComponent<PlayerDataManager>();
  _levelIndex = data ? data->ReturnInt(PLAYERDATA::Level) : 1;
  const int n = Loader() ? Loader()->NumberOfLevels() : 0;
  // After the last level the game itself stores n + 1, which starts the campaign again; a level
  // below 1 or further above is never written by the game, so it is worth a line.
  if (_levelIndex < 1 || _levelIndex > n + 1)
    Log::Warning("The stored level " + std::to_string(_levelIndex) + " is not a level of this game (1 to " +
                 std::to_string(n) + "); the game starts at level 1");
  // With 30 levels, a stored 31 becomes 1 without a warning, while 32 becomes 1 after one.
  if (_levelIndex > n) _levelIndex = 1;
  if (_levelIndex < 1) _levelIndex = 1;
  LoadBracket(+1);
}

void GameManager::BuildLevel(int direction) {
  if (auto* loader = Loader()) {
    // The resolved number replaces the index, so a later win stores progress from the level really
    // built, not from a skipped one.
    _levelIndex = loader->ResolveBuildableLevel(_levelIndex, direction);
    loader->LoadLevel(_levelIndex);
  }
}

void GameManager::LoadBracket(int direction) {
  EventsManager::OnStartLoadLevel();
  BuildLevel(direction);
  EventsManager::OnLevelLoaded();
}

void GameManager::StartGame() { gameStarted = true; }

void GameManager::RestartGame() {
  LoadBracket(+1);
  gameStarted = true;
}

void GameManager::LoadNextLevel() {
  // Raised before the index moves, so handlers of the start event still read the old level.
  // LoadBracket would raise it too late for that.
  EventsManager::OnStartLoadLevel();
  const int n = Loader() ? Loader()->NumberOfLevels() : 0;
  // With 30 levels, 29 leads to 30 and 30 leads back to 1.
  _levelIndex = _levelIndex + 1 > n ? 1 : _levelIndex + 1;
  BuildLevel(+1);
  EventsManager::OnLevelLoaded();
}

void GameManager::LoadDevLevel(int index) {
  EventsManager::OnStartLoadLevel();
  const int n = Loader() ? Loader()->NumberOfLevels() : 0;
  const int target = _levelIndex + index;
  const int direction = index < 0 ? -1 : +1;
  // Overshooting does not carry over: with 30 levels, level 28 and an offset of 5 give 33, which
  // lands on 1, not 3. Going below 1 lands on the last level.
  if (target > n) {
    _levelIndex = 1;
    BuildLevel(direction);
    EventsManager::OnLevelLoaded();
  } else if (target <= 0) {
    _levelIndex = n;
    BuildLevel(direction);
    EventsManager::OnLevelLoaded();
  } else {
    _levelIndex = target;
    BuildLevel(direction);
    EventsManager::OnLevelLoaded();
    gameStarted = true;
  }
}

// Leaves _levelIndex alone, so a restart after the win replays the same level. Winning level 30 of
// 30 stores 31, which OnFirstFrame turns into 1.
void GameManager::StorePlayerData() { EventsManager::OnStorePrefsInt(PLAYERDATA::Level, _levelIndex + 1); }

void GameManager::RegisterToEvents() {
  _subscriptions.Listen(EventsManager::PlayGameEvent, this, &GameManager::StartGame);
  _subscriptions.Listen(EventsManager::LevelRestartEvent, this, &GameManager::RestartGame);
  _subscriptions.Listen(EventsManager::LoadNextLevelEvent, this, &GameManager::LoadNextLevel);
  _subscriptions.Listen(EventsManager::LevelWonEvent, this, &GameManager::StorePlayerData);
  _subscriptions.Listen(EventsManager::LoadDevLevelEvent, this, &GameManager::LoadDevLevel);
}

void GameManager::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
