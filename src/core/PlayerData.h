// The persisted values of the game, by enumeration member; PlayerDataManager maps them to keys.
#pragma once
#include <cstdint>

class PlayerData {
 public:
  enum PLAYERDATA : std::int32_t {
    Level = 0,
    SoundConfig = 1,
    HapticsConfig = 2,
    Continue = 3,
    Version = 4,
    SessionForDelayChange = 5,
    HighAdDelay = 6,
    Coins = 7,
    ImageIndex = 8,
    SymbolsConfig = 9,
    TeachingSeen = 10,
    HintsUsed = 11,  // hints taken by the player: the first ones are free
    GuideSeen = 12,  // the last of the first levels on which the pointing hand showed the way
  };
};
using PLAYERDATA = PlayerData::PLAYERDATA;
