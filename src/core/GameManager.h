// The game flow controller: chooses the level at start-up from the stored progress, keeps it on
// a restart, advances it after a win, moves it on a developer's request, and stores progress
// when a level is won. Every build is bracketed by StartLoadLevelEvent and LevelLoadedEvent.
#pragma once
#include "core/ConnectionList.h"
#include "platform/Handle.h"
#include "platform/scene/Component.h"

class LevelLoader;
class PlayerDataManager;

class GameManager : public Component {
 public:
  static inline Handle<GameManager> Singleton;

  bool gameStarted = false;

  // The number of the level being played, 1-based; 0 before the first build.
  int LevelIndex() const { return _levelIndex; }
  void SetLevelIndex(int index) { _levelIndex = index; }

  void OnCreate() override { CreateSingleton(); }
  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }
  void OnFirstFrame() override;

  void StartGame();
  void RestartGame();
  void LoadNextLevel();
  void StorePlayerData();
  void LoadDevLevel(int index);

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  void CreateSingleton();
  // Builds _levelIndex (moved on to the next buildable level in `direction` if it is broken).
  void BuildLevel(int direction);
  void LoadBracket(int direction);
  LevelLoader* Loader() const;
  int _levelIndex = 0;  // read and written through the accessors above only
  ConnectionList _subscriptions;
};
