// Turns the player's taps into moves of the sorting puzzle: a tap on a tube takes its last
// meeple out to the pop point, a tap with a meeple selected sends it into the tapped tube. It
// also shows the arrows: exit arrows where a meeple can be taken out, entry arrows where the
// selected one can go.
#pragma once
#include <vector>

#include "platform/Handle.h"
#include "platform/scene/Component.h"

class Meeple;
class Tube;

class InputManager : public Component {
 public:
  Handle<Meeple> activeMeeple;
  std::vector<Tube*> activeTubesForArrows;
  int movesMade = 0;  // meeples sent to another tube since the game started

  Meeple* ActiveMeeple() const { return activeMeeple.Get(); }
  const std::vector<Tube*>& ActiveTubesForArrows() const { return activeTubesForArrows; }

  void OnFrame() override;

  void SelectTube();
  void SetActiveTubes(const std::vector<Tube*>& activeTubes);
  void ActivateExitArrows();
  void ActivateEntryArrows();
  void DisableAllArrows();
};
