// The only part of the game that touches the settings store: reads persisted values by
// PLAYERDATA member with their defaults, and writes them when the event bus asks.
#pragma once
#include <string>

#include "core/ConnectionList.h"
#include "core/PlayerData.h"
#include "platform/scene/Component.h"
#include "platform/store/SettingsSerializer.h"
#include "platform/store/SettingsStore.h"

class PlayerDataManager : public Component {
 public:
  // Values stored while one lives reach the settings store in one write, so a game closed or
  // killed at any moment keeps all of them or none (the level reached and the coins of a win).
  class StoreTogether {
    SettingsStore::Batch _batch;
  };

  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }

  int ReturnInt(PLAYERDATA dataType);
  std::string ReturnString(PLAYERDATA dataType);
  void StoreInt(PLAYERDATA playerData, int intToStore);
  void StoreString(PLAYERDATA playerData, std::string stringToStore);
  void StoreHapticsOption(bool enable);
  void StoreSoundOption(bool enable);

  void RegisterToEvents();
  void UnregisterFromEvents();

  // The key of a member in the settings store, or null for a value that is not a member.
  static const char* KeyOf(PLAYERDATA member);
  // The member's name for log lines, or its number when it is not a member.
  static std::string NameOf(PLAYERDATA member);
  // Every key the game stores with its type, for the stores to read a file changed by hand; the
  // level reached and the coin total are progress.
  static KnownSettings StoredSettings();

 private:
  ConnectionList _subscriptions;
};
