// Reads the sorting board off the scene's tubes for the solver: each tube's meeples as colour
// indices that stay the same over a level. The autoplayer and the hint both read through it, so
// they see one board.
#pragma once
#include <vector>

#include "autoplay/Solver.h"
#include "platform/Color.h"

class Meeple;
class Tube;

class BoardReader {
 public:
  // A new level: its colours are numbered afresh.
  void Forget() { _palette.clear(); }

  // The board of `tubes`, in their order, with `capacity` slots a tube. A risen tube is out of
  // play and reads empty. A meeple taken out (`selected`, from `selectedFrom`) is counted back on
  // its tube. False when a tube holds a figure that is not a meeple.
  bool Read(const std::vector<Tube*>& tubes, int capacity, Board& board, const Meeple* selected = nullptr,
            const Tube* selectedFrom = nullptr);

 private:
  int ColourIndex(const Color& colour);

  std::vector<Color> _palette;  // the level's colours in the order first seen
};
