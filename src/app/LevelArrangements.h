// Boards as the real level builder lays them out: a headless game scene, one seeded build of a
// level per board, the tubes' contents and modifiers read back for the solver.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/Solver.h"

class Game;

class LevelArrangements {
 public:
  // Builds the game scene with a memory settings store, no ads and the log silenced (the builder
  // logs every re-colouring, and the checker reports broken levels itself). The loaded level
  // document loses its enemies: the builds are for the boards.
  LevelArrangements();
  ~LevelArrangements();
  LevelArrangements(const LevelArrangements&) = delete;
  LevelArrangements& operator=(const LevelArrangements&) = delete;

  bool Ok() const { return _ok; }
  const std::string& Error() const { return _error; }

  // Restarts the game on level `levelIndex` with the shared generator seeded by `seed`, as a
  // player's restart would, and reads the board the player finds: the active tubes in the order
  // the tube selection lists them, meeple colours as indices in order of first appearance, and
  // the extra meeples each tube's modifier brings. The level must be buildable.
  Board Build(int levelIndex, std::uint32_t seed);

 private:
  std::unique_ptr<Game> _game;
  bool _ok = false;
  std::string _error;
};
