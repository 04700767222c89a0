// Persisted values: keys, defaults and the not-handled messages.
#include "core/PlayerDataManager.h"

#include <array>

#include "core/EventsManager.h"
#include "platform/Log.h"
#include "platform/store/SettingsStore.h"

namespace {
// Translates PLAYERDATA members into stored settings through one table of names, keys and
// defaults. Reads call ReturnInt or ReturnString directly, while writes usually arrive as events
// and end in StoreInt or StoreString; both sides go to the current SettingsStore. Version is the
// one string value and the other members are ints, and a call of the wrong kind is logged and does
// not touch the store. The name serves messages, the key serves storage: SoundConfig is saved as
// "Sound".
struct Entry {
  const char* name;
  const char* key;
  int defaultValue;
};
// Indexed by the member's value.
constexpr Entry TABLE[] = {
    {"Level", "Level", 1},
    {"SoundConfig", "Sound", 1},
    {"HapticsConfig", "Haptics", 1},
    {"Continue", "Continue", 0},
    {"Version", "Version", 0},
    {"SessionForDelayChange", "Sessions", 0},
    {"HighAdDelay", "AdDelay", 1},
    {"Coins", "Coins", 0},
    {"ImageIndex", "ImageIndex", 1},
    {"SymbolsConfig", "Symbols", 1},
    // Bit flags of the teaching texts the player has seen (see UIManager).
    {"TeachingSeen", "TeachingSeen", 0},
    {"HintsUsed", "HintsUsed", 0},
    {"GuideSeen", "GuideSeen", 0},
};
// Taken from the table, so the row order must follow the enumeration values 0 to 12. A row
// inserted in the middle would shift the keys of all members after it.
constexpr int MEMBER_COUNT = sizeof(TABLE) / sizeof(TABLE[0]);

// An enumeration variable can hold a number that names no member, so the range is checked before
// the table is indexed.
bool IsMember(PLAYERDATA m) { return static_cast<int>(m) >= 0 && static_cast<int>(m) < MEMBER_COUNT; }
bool IsIntMember(PLAYERDATA m) { return IsMember(m) && m != PLAYERDATA::Version; }

// The keys as the stores take them, made once: the screens read some of them every frame.
const std::string& KeyString(PLAYERDATA m) {
  static const std::array<std::string, MEMBER_COUNT> keys = [] {
    std::array<std::string, MEMBER_COUNT> made;
    for (int i = 0; i < MEMBER_COUNT; ++i) made[static_cast<std::size_t>(i)] = TABLE[i].key;
    return made;
  }();
  // Does no range check of its own; the callers reject non-members first.
  return keys[static_cast<std::size_t>(m)];
}
}  // namespace

const char* PlayerDataManager::KeyOf(PLAYERDATA member) { return IsMember(member) ? TABLE[member].key : nullptr; }

std::string PlayerDataManager::NameOf(PLAYERDATA member) {
  return IsMember(member) ? TABLE[member].name : std::to_string(static_cast<int>(member));
}

// Describes the table to the settings store, by key. The second value is true for Level and Coins
// only.
KnownSettings PlayerDataManager::StoredSettings() {
  KnownSettings known;
  for (int i = 0; i < MEMBER_COUNT; ++i) {
    const auto member = static_cast<PLAYERDATA>(i);
    known[TABLE[i].key] = {IsIntMember(member) ? KnownSetting::INT : KnownSetting::STRING,
                           member == PLAYERDATA::Level || member == PLAYERDATA::Coins};
  }
  return known;
}

int PlayerDataManager::ReturnInt(PLAYERDATA dataType) {
  if (!IsIntMember(dataType)) {
    Log::Info("Player Data " + NameOf(dataType) + " is not handled in PlayerDataManager");
    // A refused read gives -1, which differs from the table's defaults of 0 and 1.
    return -1;
  }
  // The default comes from the table, so Level reads as 1 and Coins as 0 while nothing is stored.
  return SettingsStore::Current().GetInt(KeyString(dataType), TABLE[dataType].defaultValue);
}

std::string PlayerDataManager::ReturnString(PLAYERDATA dataType) {
  if (dataType != PLAYERDATA::Version) {
    Log::Info("Player Data " + NameOf(dataType) + " is not handled in PlayerDataManager");
    return "";
  }
  return SettingsStore::Current().GetString(KeyString(dataType), "");
}

void PlayerDataManager::StoreInt(PLAYERDATA playerData, int intToStore) {
  // Version is refused here as well, so an int cannot overwrite the string under its key.
  if (!IsIntMember(playerData)) {
    Log::Info("Player Data " + NameOf(playerData) + " with value " + std::to_string(intToStore) +
              " is not handled in PlayerDataManager");
    return;
  }
  SettingsStore::Current().SetInt(KeyString(playerData), intToStore);
}

void PlayerDataManager::StoreString(PLAYERDATA playerData, std::string stringToStore) {
  if (playerData != PLAYERDATA::Version) {
    Log::Info("Player Data " + NameOf(playerData) + " with value " + stringToStore +
              " is not handled in PlayerDataManager");
    return;
  }
  SettingsStore::Current().SetString(KeyString(playerData), stringToStore);
}

// Options are kept as 1 or 0 and pass through StoreInt, so they share its check and key lookup.
void PlayerDataManager::StoreHapticsOption(bool enable) { StoreInt(PLAYERDATA::HapticsConfig, enable ? 1 : 0); }
void PlayerDataManager::StoreSoundOption(bool enable) { StoreInt(PLAYERDATA::SoundConfig, enable ? 1 : 0); }

// Listen does not look for duplicates: a second call without UnregisterFromEvents in between would
// make each event store its value twice.
void PlayerDataManager::RegisterToEvents() {
  _subscriptions.Listen(EventsManager::StorePrefsIntEvent, this, &PlayerDataManager::StoreInt);
  _subscriptions.Listen(EventsManager::StorePrefsStringEvent, this, &PlayerDataManager::StoreString);
  _subscriptions.Listen(EventsManager::EnableHapticsEvent, this, &PlayerDataManager::StoreHapticsOption);
  _subscriptions.Listen(EventsManager::EnableSoundEvent, this, &PlayerDataManager::StoreSoundOption);
}

// Until the next registration, store and option events no longer reach this component and their
// values are not written by it.
void PlayerDataManager::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
