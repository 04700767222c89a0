// Tap handling and the arrow rules. Taps are not queued: an ignored tap has no later effect.
#include "puzzle/InputManager.h"

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"
#include "puzzle/TubeShake.h"
#include "services/SoundManager.h"

namespace {
void Sound(const char* cue) {
  if (SoundManager* sound = SoundManager::Singleton.Get()) sound->PlaySound(cue);
}

// A tap the tube cannot take (it is full, or a meeple is walking into it) is heard and seen;
// nothing else changes.
void Refuse(Tube* tube) {
  Sound("Refuse");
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
  if (!tube || !tube->isActive || tube->isRaised) return;
  if (tube->meepleIsMoving) {
    Refuse(tube);
    return;
  }

  Meeple* selected = activeMeeple.Get();
  if (!selected) {
    Meeple* last = tube->ReturnLastMeeple();
    activeMeeple = last;
    if (!last) return;
    tube->PopMeeple();
    DisableAllArrows();
    Sound("TakeOut");
    return;
  }
  if (selected->IsMeepleMoving()) return;
  if (static_cast<int>(tube->meeplesInTube.size()) >= tube->meeplesPerColor) {
    Refuse(tube);
    return;
  }
  selected->MoveToNewTube(tube);
  ++movesMade;
  DisableAllArrows();
  activeMeeple = nullptr;
}

void InputManager::SetActiveTubes(const std::vector<Tube*>& activeTubes) {
  activeMeeple = nullptr;
  activeTubesForArrows = activeTubes;
  ActivateExitArrows();
}

void InputManager::ActivateExitArrows() {
  // A meeple selected while an earlier one still walked into its tube wants entry arrows.
  if (activeMeeple) {
    ActivateEntryArrows();
    return;
  }
  for (Tube* tube : activeTubesForArrows) {
    tube->DisableArrows();
    if (!tube->isRaised && !tube->meeplesInTube.empty()) tube->EnableExitArrow();
  }
}

void InputManager::ActivateEntryArrows() {
  for (Tube* tube : activeTubesForArrows) {
    tube->DisableArrows();
    if (static_cast<int>(tube->meeplesInTube.size()) != tube->meeplesPerColor && !tube->isRaised)
      tube->EnableEntryArrow();
  }
}

void InputManager::DisableAllArrows() {
  for (Tube* tube : activeTubesForArrows) tube->DisableArrows();
}
