// Tap handling and the arrow rules. Taps are not queued: an ignored tap has no later effect.
#include "puzzle/InputManager.h"

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"
#include "puzzle/TubeShake.h"
#include "core/EventsManager.h"

namespace {
// A tap the tube cannot take (it is full, or a meeple is walking into it) is heard and seen;
// nothing else changes.
void Refuse(Tube* tube) {
  EventsManager::OnSendSound("Refuse");
  if (TubeShake* shake = tube->GetComponent<TubeShake>()) shake->Shake();
}
}  // namespace

void InputManager::OnFrame() {
  if (Input::GetPointerDown()) SelectTube();
}

void InputManager::SelectTube() {
  RaycastHit hit;
  if (!GetScene().GetPhysics().RaycastFromScreen(Input::PointerPosition(), hit)) return;
  // A figure's box hit first makes the tap a tap on nothing.
  Tube* tube = hit.collider->gameObject->GetComponent<Tube>();
  // An undo's meeple is on its way back: the board is not the player's until it stands.
  if (_undoing) return;
  if (!tube || !tube->IsActive() || tube->IsRaised()) return;
  if (tube->MeepleIsMoving()) {
    Refuse(tube);
    return;
  }

  Meeple* selected = _activeMeeple.Get();
  if (!selected) {
    Meeple* last = tube->ReturnLastMeeple();
    _activeMeeple = last;
    if (!last) return;
    _selectedFrom = tube;
    tube->PopMeeple();
    DisableAllArrows();
    EventsManager::OnSendSound("TakeOut");
    return;
  }
  if (selected->IsMeepleMoving()) return;
  if (static_cast<int>(tube->MeeplesInTube().size()) >= tube->MeeplesPerColor()) {
    Refuse(tube);
    return;
  }
  ForgetMovesBeforeRise();
  if (tube != _selectedFrom) _history.push_back({_selectedFrom, tube, Handle<Meeple>(selected)});
  selected->MoveToNewTube(tube);
  ++movesMade;
  DisableAllArrows();
  _activeMeeple = nullptr;
}

void InputManager::SetActiveTubes(const std::vector<Tube*>& activeTubes) {
  StopAllRoutines();
  _undoing = false;
  _history.clear();
  _raisedSeen = 0;
  _selectedFrom = nullptr;
  _activeMeeple = nullptr;
  _activeTubesForArrows = activeTubes;
  ActivateExitArrows();
}

void InputManager::ActivateExitArrows() {
  // A meeple selected while an earlier one still walked into its tube wants entry arrows.
  if (_activeMeeple) {
    ActivateEntryArrows();
    return;
  }
  for (Tube* tube : _activeTubesForArrows) {
    tube->DisableArrows();
    if (!tube->IsRaised() && !tube->MeeplesInTube().empty()) tube->EnableExitArrow();
  }
}

void InputManager::ActivateEntryArrows() {
  for (Tube* tube : _activeTubesForArrows) {
    tube->DisableArrows();
    if (static_cast<int>(tube->MeeplesInTube().size()) != tube->MeeplesPerColor() && !tube->IsRaised())
      tube->EnableEntryArrow();
  }
}

void InputManager::DisableAllArrows() {
  for (Tube* tube : _activeTubesForArrows) tube->DisableArrows();
}

bool InputManager::AnyMeepleMoving() const {
  if (_undoing) return true;
  if (const Meeple* selected = _activeMeeple.Get(); selected && selected->IsMeepleMoving()) return true;
  for (const Tube* tube : _activeTubesForArrows)
    if (tube->MeepleIsMoving()) return true;
  return false;
}

void InputManager::ForgetMovesBeforeRise() {
  int raised = 0;
  for (const Tube* tube : _activeTubesForArrows) raised += tube->IsRaised();
  if (raised != _raisedSeen) _history.clear();
  _raisedSeen = raised;
}

bool InputManager::CanUndo() {
  ForgetMovesBeforeRise();
  if (AnyMeepleMoving()) return false;
  if (_activeMeeple) return _selectedFrom != nullptr;
  if (_history.empty()) return false;
  const MoveRecord& last = _history.back();
  const Meeple* meeple = last.meeple.Get();
  return meeple && !last.from->IsRaised() && !last.to->IsRaised() && !last.to->MeeplesInTube().empty() &&
         last.to->MeeplesInTube().back() == meeple->gameObject &&
         static_cast<int>(last.from->MeeplesInTube().size()) < last.from->MeeplesPerColor();
}

bool InputManager::Undo() {
  if (!CanUndo()) return false;
  if (Meeple* selected = _activeMeeple.Get()) {
    selected->MoveToNewTube(_selectedFrom);
    DisableAllArrows();
    _activeMeeple = nullptr;
    return true;
  }
  const MoveRecord move = _history.back();
  _history.pop_back();
  _undoing = true;
  // Selected while it walks out, so the arrows follow it as they follow a tapped meeple.
  _activeMeeple = move.meeple;
  _selectedFrom = move.from;
  move.to->PopMeeple();
  DisableAllArrows();
  _walkingBack = move;
  StartRoutine(WalkBack());
  return true;
}

Routine InputManager::WalkBack() {
  co_await Until([this] {
    const Meeple* meeple = _walkingBack.meeple.Get();
    return !meeple || !meeple->IsMeepleMoving();
  });
  _undoing = false;
  Meeple* meeple = _walkingBack.meeple.Get();
  _activeMeeple = nullptr;
  if (!meeple) co_return;
  meeple->MoveToNewTube(_walkingBack.from);
  DisableAllArrows();
}
