// The board as the tubes hold it, numbered by the colours seen so far this level.
#include "autoplay/BoardReader.h"

#include <algorithm>

#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"

// Looks the colour up by ColorEquals and appends an unseen one, so with two colours known a third
// gets index 2 and earlier indices stay put until Forget().
int BoardReader::ColourIndex(const Color& colour) {
  auto known = std::find_if(_palette.begin(), _palette.end(), [&](const Color& c) { return ColorEquals(c, colour); });
  if (known != _palette.end()) return static_cast<int>(known - _palette.begin());
  _palette.push_back(colour);
  return static_cast<int>(_palette.size()) - 1;
}

bool BoardReader::Read(const std::vector<Tube*>& tubes, int capacity, Board& board, const Meeple* selected,
                       const Tube* selectedFrom) {
  board = Board{};
  board.capacity = capacity;
  for (Tube* tube : tubes) {
    std::vector<int> colours;
    if (!tube->IsRaised()) {
      for (SceneObject* object : tube->MeeplesInTube()) {
        const Meeple* meeple = object->GetComponent<Meeple>();
        // The board is left half filled here, so a caller must not use it after false.
        if (!meeple) return false;
        colours.push_back(ColourIndex(meeple->TeamColor()));
      }
      // Goes on last because the solver takes a tube's back as its top meeple.
      if (selected && tube == selectedFrom) colours.push_back(ColourIndex(selected->TeamColor()));
    }
    // Pushed even for a risen tube, so that all three lists keep the index of `tubes`.
    board.tubes.push_back(std::move(colours));
    board.extraMeeples.push_back(tube->ExtraPerMeeple());
    board.raised.push_back(tube->IsRaised());
  }
  return true;
}
