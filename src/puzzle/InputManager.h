// Turns the player's taps into moves of the sorting puzzle: a tap on a tube takes its last
// meeple out to the pop point, a tap with a meeple selected sends it into the tapped tube. It
// also shows the arrows: exit arrows where a meeple can be taken out, entry arrows where the
// selected one can go. It keeps the moves made since the level began or its last tube rose, so
// the player can take them back one by one (a risen tube has released its meeples for good).
#pragma once
#include <vector>

#include "platform/Handle.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class Meeple;
class Tube;

class InputManager : public Component {
 public:
  int movesMade = 0;  // meeples sent to another tube since the game started

  // The selected meeple, or none.
  Meeple* ActiveMeeple() const { return _activeMeeple.Get(); }
  // The tubes in play this level: the arrows work on these.
  const std::vector<Tube*>& ActiveTubesForArrows() const { return _activeTubesForArrows; }

  void OnFrame() override;

  void SelectTube();
  void SetActiveTubes(const std::vector<Tube*>& activeTubes);
  void ActivateExitArrows();
  void ActivateEntryArrows();
  void DisableAllArrows();

  // A meeple walking out of or into a tube (an undo's walk included).
  bool AnyMeepleMoving() const;
  // The tube the selected meeple was taken from, or none.
  Tube* SelectedFrom() const { return _activeMeeple ? _selectedFrom : nullptr; }
  // Something to take back: a selected meeple waiting at its pop point, or a move made since the
  // level began or its last tube rose; and nothing walking.
  bool CanUndo();
  // Takes back the selection (the meeple walks back into its tube) or else the last move (its
  // meeple is taken out of the tube it went to and walks back to the top of the one it came
  // from, as a move would). False, changing nothing, when CanUndo does not hold.
  bool Undo();
  int MovesToUndo() { ForgetMovesBeforeRise(); return static_cast<int>(_history.size()); }

 private:
  // Read through the accessors above only.
  Handle<Meeple> _activeMeeple;
  std::vector<Tube*> _activeTubesForArrows;

  struct MoveRecord {
    Tube* from = nullptr;
    Tube* to = nullptr;
    Handle<Meeple> meeple;
  };
  void ForgetMovesBeforeRise();
  // The undone move's walk, after its pop: `_walkingBack` holds the move (a member, not an
  // argument: the routine keeps nothing with a destructor in its frame).
  Routine WalkBack();
  MoveRecord _walkingBack;

  Tube* _selectedFrom = nullptr;
  std::vector<MoveRecord> _history;
  int _raisedSeen = 0;
  bool _undoing = false;
};
