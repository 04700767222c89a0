// What the autoplayer reports about one finished level: one JSON object per line.
#pragma once
#include <optional>
#include <string>

struct LevelReport {
  int level = 0;
  std::optional<std::string> result;  // "win" or "lose" once the clash decides the level
  int startingMeeples = 0;
  int spawnedMeeples = 0;
  int enemies = 0;
  std::optional<int> survivors;
  int taps = 0;
  int moves = 0;  // meeples moved from one tube to another
  double gameSeconds = 0;
  std::optional<int> coinsTotal;
  std::optional<int> storedLevel;

  std::string ToJsonLine() const;
};
