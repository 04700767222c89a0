// Meeple walks (pop, into a tube, the released run in two legs, the spawned run), arrival
// reports, and the battle side: the charge, death in battle, dance, the coin request.
#include "puzzle/Meeple.h"

#include "content/art/Meshes.h"
#include "puzzle/MeepleSymbols.h"

#include "battle/BattleDeath.h"

#include "battle/MeepleAnimatorScript.h"
#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Walk.h"
#include "platform/scene/Scene.h"
#include "puzzle/GatheringArea.h"
#include "puzzle/InputManager.h"
#include "puzzle/Tube.h"
#include "ui/SetPatricleColor.h"

namespace {
// The input manager is looked up on the game manager's own object. Null when there is no game
// manager or it carries no InputManager; the walks then end without touching the arrows.
InputManager* Selection() {
  GameManager* manager = GameManager::Singleton.Get();
  return manager ? manager->GetComponent<InputManager>() : nullptr;
}
}  // namespace

MeepleAnimatorScript* Meeple::Animation() const { return GetComponent<MeepleAnimatorScript>(); }

void Meeple::SetHitBox(bool enabled) {
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(enabled);
}

// Each call uses up a place on the spiral, so a run asks once and keeps the answer. Without an
// area the meeple's own position comes back and the run ends where it began.
glm::vec3 Meeple::AskGatheringArea() const {
  auto* area = _gatheringArea ? _gatheringArea->GetComponent<::GatheringArea>() : nullptr;
  return area ? area->GetMeeplePosition() : gameObject->Position();
}

void Meeple::SetColor() {
  if (auto* renderer = gameObject->GetComponentInChildren<MeshRenderer>(true)) renderer->material.color = _teamColor;
  ShowSymbol();
}

void Meeple::ShowSymbol() {
  SceneObject* badge = gameObject->FindChild("Symbol");
  if (!badge) return;
  // -1 stands both for symbols switched off and for a colour the level does not list; either way
  // the badge is hidden.
  const int symbol = MeepleSymbols::Enabled() ? MeepleSymbols::SymbolOf(_teamColor) : -1;
  badge->SetActive(symbol >= 0);
  if (symbol < 0) return;
  if (auto* renderer = badge->GetComponent<MeshRenderer>()) {
    renderer->mesh = Meshes::SymbolName(symbol);
    renderer->material.color = MeepleSymbols::InkOn(_teamColor);
  }
}

void Meeple::Pop(const glm::vec3& popPoint) {
  if (moving) return;
  // A walk that ends within its first step has already cleared the handle.
  const RoutineId id = StartRoutine(MoveToPopPoint(popPoint));
  // Storing the id of a finished routine would leave the meeple moving for good, and Pop and
  // MoveToNewTube would ignore it from then on.
  moving = IsRoutineRunning(id) ? id : 0;
}

void Meeple::MoveToNewTube(Tube* tubeToMove) {
  if (moving || !tubeToMove) return;
  const RoutineId id = StartRoutine(MoveToTube(tubeToMove));
  moving = IsRoutineRunning(id) ? id : 0;
}

void Meeple::RunToGatherArea(Tube* tubeExiting, const glm::vec3& exitPosition) {
  // The place is taken before the first leg starts, so places follow the order of release, not of
  // arrival. This run leaves `moving` at 0: IsMeepleMoving covers only the tube walks.
  const glm::vec3 place = AskGatheringArea();
  StartRoutine(MoveToArea(tubeExiting, exitPosition, place));
}

void Meeple::RunToGatherAreaSpawn() {
  if (auto* animation = Animation()) animation->PlayAnimation(true);
  const glm::vec3 place = AskGatheringArea();
  StartRoutine(MoveToAreaSpawn(place));
}

void Meeple::Merge(const glm::vec3& positionOfFirstMeeple) { StartRoutine(MergeWithFirst(positionOfFirstMeeple)); }

Routine Meeple::MoveToPopPoint(glm::vec3 popPoint) {
  MeepleAnimatorScript* animation = Animation();
  if (animation) animation->PlayAnimation(true);
  gameObject->SetParent(nullptr, true);
  // A tap counts for the first box its ray hits, so a figure with its box on would block the tube
  // behind it. The box comes back on in the gathering area.
  SetHitBox(false);
  if (animation) animation->TurnTo(popPoint);
  co_await WalkTo(*gameObject, popPoint, moveSpeedTubes);
  // Until this is cleared, InputManager ignores taps meant to send the meeple on, and an undo
  // keeps waiting to walk it back.
  moving = 0;
  if (animation) animation->PlayAnimation(false);
  if (InputManager* input = Selection()) input->ActivateEntryArrows();
}

Routine Meeple::MoveToTube(Tube* tubeToMove) {
  MeepleAnimatorScript* animation = Animation();
  // Set before the first wait, so a tap on this tube is refused from the moment the walk starts.
  tubeToMove->SetMeepleIsMoving(true);
  if (animation) {
    animation->PlayAnimation(true);
    animation->TurnTo(tubeToMove->popPoint->Position());
  }
  const Handle<SceneObject> tubeEntrance(tubeToMove->popPoint);
  co_await WalkTo(*gameObject, tubeEntrance, moveSpeedTubes);
  const glm::vec3 padPosition = tubeToMove->RequestPositionInLine(this);
  if (animation) animation->TurnTo(padPosition);
  // The meeple stands 0.3 above its pad: a pad at height 1.0 puts it at 1.3.
  const glm::vec3 linePosition = padPosition + glm::vec3(0, 0.3f, 0);
  co_await WalkTo(*gameObject, linePosition, moveSpeedTubes);
  moving = 0;
  if (animation) animation->PlayAnimation(false);
  // The sorted-tube test runs while the tube still counts as busy, and the exit arrows are
  // chosen after the tube may have risen.
  tubeToMove->MeepleSet();
  tubeToMove->SetMeepleIsMoving(false);
  if (InputManager* input = Selection()) input->ActivateExitArrows();
}

Routine Meeple::MoveToArea(Tube* tubeExiting, glm::vec3 exitPosition, glm::vec3 positionToMove) {
  MeepleAnimatorScript* animation = Animation();
  gameObject->name = "__Move to Gathering Area";
  if (animation) animation->PlayAnimation(true);
  // Each leg gives up after a second and goes on from wherever the meeple stands.
  co_await WalkTo(*gameObject, exitPosition, moveSpeedPedastle, _backupTime, 1.0f);
  if (tubeExiting) {
    // The extra meeples need the colour the tube was sorted by, so they are requested before
    // `_teamColor` becomes the player's colour. SetColor then repaints the body and updates the
    // badge to match.
    tubeExiting->SpawnExtraMeeples(_teamColor);
    if (animation) animation->TurnTo(positionToMove);
    _teamColor = tubeExiting->PlayerElementColor();
  } else if (animation) {
    animation->TurnTo(positionToMove);
  }
  SetColor();
  co_await WalkTo(*gameObject, positionToMove, moveSpeedPedastle, _backupTime, 1.0f);
  if (animation) animation->PlayAnimation(false);
  SetHitBox(true);
  // The two flags here are true, then false; the spawned run sends false, then true. Listeners can
  // tell the two kinds of arrival apart by them.
  EventsManagerExtension::OnMeepleReachedDestination(true);
  gameObject->name = "__Gathering Area Reached";
  EventsManagerExtension::OnScorePointExt(false);
}

Routine Meeple::MoveToAreaSpawn(glm::vec3 positionToMove) {
  MeepleAnimatorScript* animation = Animation();
  gameObject->name = "__Spawned Moving To Gathering Area";
  if (animation) animation->TurnTo(positionToMove);
  // Unlike the legs of MoveToArea, this walk is given no one-second limit. The running animation
  // was already started by RunToGatherAreaSpawn.
  co_await WalkTo(*gameObject, positionToMove, moveSpeedPedastle);
  SetHitBox(true);
  if (animation) animation->PlayAnimation(false);
  EventsManagerExtension::OnMeepleReachedDestination(false);
  EventsManagerExtension::OnScorePointExt(true);
  gameObject->name = "__Spawned Gathering Area Reached";
}

Routine Meeple::MergeWithFirst(glm::vec3 positionOfFirstMeeple) {
  co_await WalkTo(*gameObject, positionOfFirstMeeple, moveSpeedTubes);
  GetScene().Destroy(gameObject);
}

void Meeple::MoveToEnemy() {
  MeepleAnimatorScript* animation = Animation();
  if (animation) {
    // A point this far along +z makes the whole crowd face nearly the same way: from x = 5, z = 0
    // the heading is off by only about 0.3 degrees.
    animation->TurnTo({0, 0, 1000});
    animation->PlayAnimation(true);
  }
  StartRoutine(ChargeAtEnemy());
}

Routine Meeple::ChargeAtEnemy() {
  // The finish sequence may hand out the targets after the meeples have heard the finish.
  while (!meepleToMoveTo) co_await NextFrame();
  co_await WalkTo(*gameObject, meepleToMoveTo, moveSpeedPedastle);
}

// The halving adds up over repeated events, 10 to 5 to 2.5, and nothing in this class restores the
// speed.
void Meeple::SlowMeeple() { moveSpeedPedastle *= 0.5f; }

void Meeple::DestroyInBattle() {
  // Set before the death is announced, so a coin request raised by a listener already finds this
  // meeple dead.
  _diedInBattle = true;
  ShowBattleDeath(*gameObject, deathMaterial, _teamColor, deathParticles, MEEPLE_DEATH_POOL);
  EventsManagerExtension::OnMeepleDestroyedInBattle(this);
  // The routine is started on the animation component, so it is not among the meeple's own
  // routines that LevelWon and LevelLost stop.
  if (auto* animation = Animation()) animation->StartRoutine(animation->DestroyMe());
}

void Meeple::LevelWon() {
  StopAllRoutines();
  // A stopped walk never reaches the line that clears its handle, so it is cleared here.
  moving = 0;
  if (auto* animation = Animation()) {
    animation->PlayAnimation(false);
    animation->PlayDanceAnimation();
  }
  // The turn is relative: a meeple facing +z after the charge ends up facing -z.
  gameObject->Rotate({0, 180, 0});
}

void Meeple::LevelLost() {
  StopAllRoutines();
  moving = 0;
  if (auto* animation = Animation()) animation->PlayAnimation(false);
}

void Meeple::Destroy() {
  StopAllRoutines();
  GetScene().Destroy(gameObject);
}

void Meeple::SpawnCoin() {
  if (_diedInBattle) return;
  EventsManagerExtension::OnCollectCoin(gameObject);
}

void Meeple::RegisterToEvents() {
  // Dropping the old subscriptions first keeps a repeated call from doubling them; with two, one
  // slow event would cut a speed of 10 to 2.5 instead of 5.
  _subscriptions.ReleaseAll();
  _subscriptions.Listen(EventsManagerExtension::SpawnCoinsEvent, this, &Meeple::SpawnCoin);
  _subscriptions.Listen(EventsManager::LevelWonEvent, this, &Meeple::LevelWon);
  _subscriptions.Listen(EventsManager::LevelLostEvent, this, &Meeple::LevelLost);
  _subscriptions.Listen(EventsManager::StartLoadLevelEvent, this, &Meeple::Destroy);
  _subscriptions.Listen(EventsManagerExtension::FinishEvent, this, &Meeple::MoveToEnemy);
  _subscriptions.Listen(EventsManagerExtension::SlowMeeplesEvent, this, &Meeple::SlowMeeple);
}

void Meeple::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
