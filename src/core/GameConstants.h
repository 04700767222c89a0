// The game's tuning constants.
#pragma once

class GameConstants {
 public:
  static constexpr int COINSPERLEVEL = 10;
  static constexpr float COINCOLLECTIONSPEED = 40.0f;
  static constexpr float ARROWFADETIME = 10.0f;
};
