// The first hub of the event bus: level flow, options, persisted values, sound and haptic
// requests, coins. Raise operations are reachable from anywhere; the hub has no instances.
#pragma once
#include <string>

#include "core/Event.h"
#include "core/PlayerData.h"

// Gives senders and listeners a common meeting point: a static On... function raises its event,
// and Event calls the subscribed handlers in order before the function returns. GameManager
// answers the play, restart, next-level, won and developer-level events, and raises the two load
// events around a build. PlayerDataManager answers the store and option events by writing
// settings. A raise without subscribers does nothing, so a sender need not know whether anyone
// listens.
class EventsManager {
 public:
  EventsManager() = delete;

  // The inline statics give one object per event to the whole program, so a listener and a sender
  // in different source files meet on the same list.
  static inline Event<> StartLoadLevelEvent;
  static inline Event<> LevelLoadedEvent;
  static inline Event<> LoadNextLevelEvent;
  static inline Event<> LevelWonEvent;
  static inline Event<> LevelLostEvent;
  static inline Event<> LevelRestartEvent;
  static inline Event<> LoseLifeEvent;
  static inline Event<> ScorePointEvent;
  static inline Event<> CoinCollectedEvent;
  // Raise hands the string on as an lvalue, so a handler taking it by value gets its own copy and
  // cannot change what the next one receives.
  static inline Event<std::string> SendHapticEvent;
  static inline Event<std::string> SendSoundEvent;
  static inline Event<PLAYERDATA, int> StorePrefsIntEvent;
  static inline Event<PLAYERDATA, std::string> StorePrefsStringEvent;
  static inline Event<std::string, bool> EnableScreenEvent;
  static inline Event<> PlayGameEvent;
  static inline Event<bool> EnableHapticsEvent;
  static inline Event<bool> EnableSoundEvent;
  // Carries an offset, not a level number: GameManager adds it to the current level, so -1 means
  // one level back.
  static inline Event<int> LoadDevLevelEvent;

  static void OnStartLoadLevel() { StartLoadLevelEvent.Raise(); }
  static void OnLevelLoaded() { LevelLoadedEvent.Raise(); }
  static void OnLoadNextLevel() { LoadNextLevelEvent.Raise(); }
  // Progress is stored before this returns, because GameManager's handler raises
  // StorePrefsIntEvent from inside this raise.
  static void OnLevelWon() { LevelWonEvent.Raise(); }
  static void OnLevelLost() { LevelLostEvent.Raise(); }
  static void OnLevelRestart() { LevelRestartEvent.Raise(); }
  static void OnLoseLife() { LoseLifeEvent.Raise(); }
  static void OnScorePoint() { ScorePointEvent.Raise(); }
  static void OnCoinCollected() { CoinCollectedEvent.Raise(); }
  static void OnSendHaptic(std::string hapticType) { SendHapticEvent.Raise(std::move(hapticType)); }
  static void OnSendSound(std::string soundClip) { SendSoundEvent.Raise(std::move(soundClip)); }
  static void OnStorePrefsInt(PLAYERDATA playerData, int intToStore) { StorePrefsIntEvent.Raise(playerData, intToStore); }
  static void OnStorePrefsString(PLAYERDATA playerData, std::string stringToStore) {
    StorePrefsStringEvent.Raise(playerData, std::move(stringToStore));
  }
  static void OnEnableScreen(std::string screenName, bool disableAllOtherScreens) {
    EnableScreenEvent.Raise(std::move(screenName), disableAllOtherScreens);
  }
  static void OnPlayGame() { PlayGameEvent.Raise(); }
  static void OnEnableHaptics(bool enable) { EnableHapticsEvent.Raise(enable); }
  static void OnEnableSound(bool enable) { EnableSoundEvent.Raise(enable); }
  static void OnLoadDevLevel(int index) { LoadDevLevelEvent.Raise(index); }
};
