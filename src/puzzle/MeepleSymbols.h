// Which symbol each meeple colour of the current level wears, so that colours are told apart by
// shape too: the level's colours take the badges in document order. The symbols can be switched
// off in the settings. Puzzle meeples only: a meeple in the player's colour wears none.
#pragma once
#include <vector>

#include "platform/Color.h"
#include "platform/scene/Component.h"

class MeepleSymbols {
 public:
  MeepleSymbols() = delete;

  static void SetLevelColours(const std::vector<Color>& colours);
  // The badge index of a level colour, or -1 for any other colour.
  static int SymbolOf(const Color& colour);
  static bool Enabled() { return _enabled; }
  // Switching repaints nothing by itself; meeples read it when they are painted (see Meeple).
  static void SetEnabled(bool enabled) { _enabled = enabled; }
  // Dark or light ink, whichever stands out more on the body colour.
  static Color InkOn(const Color& body);

 private:
  struct LevelColour {
    Color colour;
    Color ink;  // InkOn the colour
  };
  static inline std::vector<LevelColour> _colours;
  static inline bool _enabled = true;
};

// Keeps a meeple's badge over its head on the side the camera sees, facing the camera, whatever way the
// figure turns.
class SymbolBadge : public Component {
 public:
  float chestHeight = 0.95f;
  float forward = 0.15f;  // towards the camera, clear of the figure in front
  void OnCreate() override { SetFramesOnlyWhenDrawn(true); }
  void OnFrame() override;
};
