// JSON Lines form of a level report; absent values are written as null.
#include "autoplay/LevelReport.h"

#include <cstdio>

namespace {
// An absent number becomes a bare null, which a reader can tell from a real 0.
std::string Number(const std::optional<int>& v) { return v ? std::to_string(*v) : "null"; }
std::string Text(const std::optional<std::string>& v) { return v ? "\"" + *v + "\"" : "null"; }
}  // namespace

std::string LevelReport::ToJsonLine() const {
  char seconds[32];
  // Three decimals, so 12.3456 is written as 12.346; snprintf cuts off at the buffer's size
  // instead of running past it.
  std::snprintf(seconds, sizeof seconds, "%.3f", gameSeconds);
  // The object ends without a newline, so whoever writes several reports must separate them.
  return "{\"level\":" + std::to_string(level) + ",\"result\":" + Text(result) +
         ",\"starting_meeples\":" + std::to_string(startingMeeples) +
         ",\"spawned_meeples\":" + std::to_string(spawnedMeeples) + ",\"enemies\":" + std::to_string(enemies) +
         ",\"survivors\":" + Number(survivors) + ",\"taps\":" + std::to_string(taps) + ",\"moves\":" + std::to_string(moves) + ",\"game_seconds\":" + seconds +
         ",\"coins_total\":" + Number(coinsTotal) + ",\"stored_level\":" + Number(storedLevel) + "}";
}
