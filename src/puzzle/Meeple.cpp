// Meeple walks (pop, into a tube, the released run in two legs, the spawned run), arrival
// reports, and the battle side: the charge, death in battle, dance, the coin request.
#include "puzzle/Meeple.h"

#include "platform/render/Meshes.h"
#include "puzzle/MeepleSymbols.h"

#include "battle/BattleDeath.h"

#include "battle/MeepleAnimatorScript.h"
#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "platform/Motion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"
#include "puzzle/GatheringArea.h"
#include "puzzle/InputManager.h"
#include "puzzle/Tube.h"
#include "ui/SetPatricleColor.h"

namespace {
InputManager* Selection() {
  GameManager* manager = GameManager::Singleton.Get();
  return manager ? manager->GetComponent<InputManager>() : nullptr;
}
}  // namespace

MeepleAnimatorScript* Meeple::Animation() const { return GetComponent<MeepleAnimatorScript>(); }

void Meeple::SetHitBox(bool enabled) {
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(enabled);
}

glm::vec3 Meeple::AskGatheringArea() const {
  auto* area = gatheringArea ? gatheringArea->GetComponent<::GatheringArea>() : nullptr;
  return area ? area->GetMeeplePosition() : gameObject->Position();
}

void Meeple::MoveTowardsPoint(const glm::vec3& target, float speed) {
  gameObject->SetPosition(MoveTowards(gameObject->Position(), target, speed * Time::DeltaTime()));
}

void Meeple::SetColor() {
  if (auto* renderer = gameObject->GetComponentInChildren<MeshRenderer>(true)) renderer->material.color = teamColor;
  ShowSymbol();
}

void Meeple::ShowSymbol() {
  SceneObject* badge = gameObject->FindChild("Symbol");
  if (!badge) return;
  const int symbol = MeepleSymbols::Enabled() ? MeepleSymbols::SymbolOf(teamColor) : -1;
  badge->SetActive(symbol >= 0);
  if (symbol < 0) return;
  if (auto* renderer = badge->GetComponent<MeshRenderer>()) {
    renderer->mesh = Meshes::SymbolName(symbol);
    renderer->material.color = MeepleSymbols::InkOn(teamColor);
  }
}

void Meeple::Pop(const glm::vec3& popPoint) {
  if (moving) return;
  // A walk that ends within its first step has already cleared the handle.
  const RoutineId id = StartRoutine(MoveToPopPoint(popPoint));
  moving = IsRoutineRunning(id) ? id : 0;
}

void Meeple::MoveToNewTube(Tube* tubeToMove) {
  if (moving || !tubeToMove) return;
  const RoutineId id = StartRoutine(MoveToTube(tubeToMove));
  moving = IsRoutineRunning(id) ? id : 0;
}

void Meeple::RunToGatherArea(Tube* tubeExiting, const glm::vec3& exitPosition) {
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
  SetHitBox(false);
  if (animation) animation->TurnTo(popPoint);
  while (!PositionEquals(gameObject->Position(), popPoint)) {
    MoveTowardsPoint(popPoint, moveSpeedTubes);
    co_await NextFrame();
  }
  moving = 0;
  if (animation) animation->PlayAnimation(false);
  if (InputManager* input = Selection()) input->ActivateEntryArrows();
}

Routine Meeple::MoveToTube(Tube* tubeToMove) {
  MeepleAnimatorScript* animation = Animation();
  tubeToMove->meepleIsMoving = true;
  if (animation) {
    animation->PlayAnimation(true);
    animation->TurnTo(tubeToMove->popPoint->Position());
  }
  while (!PositionEquals(gameObject->Position(), tubeToMove->popPoint->Position())) {
    MoveTowardsPoint(tubeToMove->popPoint->Position(), moveSpeedTubes);
    co_await NextFrame();
  }
  const glm::vec3 padPosition = tubeToMove->RequestPositionInLine(this);
  if (animation) animation->TurnTo(padPosition);
  const glm::vec3 linePosition = padPosition + glm::vec3(0, 0.3f, 0);
  while (!PositionEquals(gameObject->Position(), linePosition)) {
    MoveTowardsPoint(linePosition, moveSpeedTubes);
    co_await NextFrame();
  }
  moving = 0;
  if (animation) animation->PlayAnimation(false);
  // The sorted-tube test runs while the tube still counts as busy, and the exit arrows are
  // chosen after the tube may have risen.
  tubeToMove->MeepleSet();
  tubeToMove->meepleIsMoving = false;
  if (InputManager* input = Selection()) input->ActivateExitArrows();
}

Routine Meeple::MoveToArea(Tube* tubeExiting, glm::vec3 exitPosition, glm::vec3 positionToMove) {
  MeepleAnimatorScript* animation = Animation();
  gameObject->name = "__Move to Gathering Area";
  _backupTime = 0;
  if (animation) animation->PlayAnimation(true);
  // Each leg gives up after a second and goes on from wherever the meeple stands.
  while (!PositionEquals(gameObject->Position(), exitPosition) && _backupTime <= 1.0f) {
    MoveTowardsPoint(exitPosition, moveSpeedPedastle);
    _backupTime += Time::DeltaTime();
    co_await NextFrame();
  }
  _backupTime = 0;
  if (tubeExiting) {
    tubeExiting->SpawnExtraMeeples(teamColor);
    if (animation) animation->TurnTo(positionToMove);
    teamColor = tubeExiting->playerElementColor;
  } else if (animation) {
    animation->TurnTo(positionToMove);
  }
  SetColor();
  while (!PositionEquals(gameObject->Position(), positionToMove) && _backupTime <= 1.0f) {
    MoveTowardsPoint(positionToMove, moveSpeedPedastle);
    _backupTime += Time::DeltaTime();
    co_await NextFrame();
  }
  if (animation) animation->PlayAnimation(false);
  SetHitBox(true);
  EventsManagerExtension::OnMeepleReachedDestination(true);
  gameObject->name = "__Gathering Area Reached";
  EventsManagerExtension::OnScorePointExt(false);
}

Routine Meeple::MoveToAreaSpawn(glm::vec3 positionToMove) {
  MeepleAnimatorScript* animation = Animation();
  gameObject->name = "__Spawned Moving To Gathering Area";
  if (animation) animation->TurnTo(positionToMove);
  while (!PositionEquals(gameObject->Position(), positionToMove)) {
    MoveTowardsPoint(positionToMove, moveSpeedPedastle);
    co_await NextFrame();
  }
  SetHitBox(true);
  if (animation) animation->PlayAnimation(false);
  EventsManagerExtension::OnMeepleReachedDestination(false);
  EventsManagerExtension::OnScorePointExt(true);
  gameObject->name = "__Spawned Gathering Area Reached";
}

Routine Meeple::MergeWithFirst(glm::vec3 positionOfFirstMeeple) {
  while (!PositionEquals(gameObject->Position(), positionOfFirstMeeple)) {
    MoveTowardsPoint(positionOfFirstMeeple, moveSpeedTubes);
    co_await NextFrame();
  }
  GetScene().Destroy(gameObject);
}

void Meeple::MoveToEnemy() {
  MeepleAnimatorScript* animation = Animation();
  if (animation) {
    animation->TurnTo({0, 0, 1000});
    animation->PlayAnimation(true);
  }
  StartRoutine(ChargeAtEnemy());
}

Routine Meeple::ChargeAtEnemy() {
  // The finish sequence may hand out the targets after the meeples have heard the finish.
  while (!meepleToMoveTo) co_await NextFrame();
  for (;;) {
    SceneObject* target = meepleToMoveTo.Get();
    if (!target || PositionEquals(gameObject->Position(), target->Position())) break;
    MoveTowardsPoint(target->Position(), moveSpeedPedastle);
    co_await NextFrame();
  }
}

void Meeple::SlowMeeple() { moveSpeedPedastle *= 0.5f; }

void Meeple::DestroyInBattle() {
  _diedInBattle = true;
  ShowBattleDeath(*gameObject, deathMaterial, teamColor, deathParticles, MEEPLE_DEATH_POOL);
  EventsManagerExtension::OnMeepleDestroyedInBattle(this);
  if (auto* animation = Animation()) animation->StartRoutine(animation->DestroyMe());
}

void Meeple::LevelWon() {
  StopAllRoutines();
  moving = 0;
  if (auto* animation = Animation()) {
    animation->PlayAnimation(false);
    animation->PlayDanceAnimation();
  }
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
  UnregisterFromEvents();
  _connections[0] = EventsManagerExtension::SpawnCoinsEvent.Subscribe(this, &Meeple::SpawnCoin);
  _connections[1] = EventsManager::LevelWonEvent.Subscribe(this, &Meeple::LevelWon);
  _connections[2] = EventsManager::LevelLostEvent.Subscribe(this, &Meeple::LevelLost);
  _connections[3] = EventsManager::StartLoadLevelEvent.Subscribe(this, &Meeple::Destroy);
  _connections[4] = EventsManagerExtension::FinishEvent.Subscribe(this, &Meeple::MoveToEnemy);
  _connections[5] = EventsManagerExtension::SlowMeeplesEvent.Subscribe(this, &Meeple::SlowMeeple);
}

void Meeple::UnregisterFromEvents() {
  for (auto& c : _connections) c.Release();
}
