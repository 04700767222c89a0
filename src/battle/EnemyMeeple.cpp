// Enemy figure: colour, charge, contact with its own meeple, death, dance after a win of theirs.
#include "battle/EnemyMeeple.h"

#include "battle/BattleDeath.h"

#include "battle/FinishSequence.h"
#include "battle/MeepleAnimatorScript.h"
#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Walk.h"
#include "platform/scene/Scene.h"
#include "puzzle/Meeple.h"
#include "services/HapticManager.h"
#include "ui/SetPatricleColor.h"

// Carries an enemy from the finish to its end: the finish event starts a routine that walks it to
// the meeple in meepleTarget, and trigger contact with that same meeple kills both. Contact sets
// hasClashed, which the walk reads as its condition. A lost level stops the routines and starts
// the dance instead.
void EnemyMeeple::SetColor(Color _enemyColor) {
  enemyColor = _enemyColor;
  if (MeshRenderer* renderer = FigureRenderer(*gameObject)) renderer->material.color = enemyColor;
}

void EnemyMeeple::MoveToPlayer() {
  if (auto* box = GetComponent<BoxCollider>()) box->SetTrigger(true);
  StartRoutine(MoveToPlayerMeeple(meepleTarget));
  if (auto* animator = GetComponent<Animator>()) animator->SetBool("Run", true);
}

// Turns only towards a target that exists at the start, then waits a frame at a time until the
// handle resolves.
Routine EnemyMeeple::MoveToPlayerMeeple(Handle<SceneObject> meepleToMoveTo) {
  if (SceneObject* target = meepleToMoveTo.Get())
    if (auto* animation = GetComponent<MeepleAnimatorScript>()) animation->TurnTo(target->Position());
  while (!meepleToMoveTo) co_await NextFrame();
  co_await WalkTo(*gameObject, meepleToMoveTo, moveSpeed, [this] { return hasClashed; });
}

// The finish sequence on the game manager object keeps the flag of the clash's first collision.
bool EnemyMeeple::MeeplesClashed() const {
  GameManager* manager = GameManager::Singleton.Get();
  const FinishSequence* finish = manager ? manager->GetComponent<FinishSequence>() : nullptr;
  return finish && finish->MeeplesClashed();
}

void EnemyMeeple::OnTriggerContact(BoxCollider& other) {
  Meeple* meeple = other.gameObject->GetComponent<Meeple>();
  if (!meeple) return;
  SceneObject* target = meepleTarget.Get();
  // Brushing past another enemy's meeple has no effect, so one contact costs each side one figure.
  if (!target || target->GetComponent<Meeple>() != meeple) return;
  // Announced only while the finish sequence's flag is unset; without a manager or sequence the
  // flag reads as false.
  if (!MeeplesClashed()) EventsManagerExtension::OnMeeplesClashed();
  if (HapticManager* haptics = HapticManager::Singleton.Get()) haptics->PlayHaptic("Medium");
  hasClashed = true;
  meeple->DestroyInBattle();
  DestroyInBattle();
}

void EnemyMeeple::DestroyInBattle() {
  ShowBattleDeath(*gameObject, deathMaterial, enemyColor, deathParticles, ENEMY_DEATH_POOL);
  // ClashEffects reads this enemy's position and target during the event, so the figure must still
  // exist here.
  EventsManagerExtension::OnEnemyDestroyedInBattle(this);
  if (auto* animation = GetComponent<MeepleAnimatorScript>()) animation->PlayDeathAnimation();
}

void EnemyMeeple::LevelLost() {
  StopAllRoutines();
  if (auto* animation = GetComponent<MeepleAnimatorScript>()) {
    animation->PlayAnimation(false);
    animation->PlayDanceAnimation();
  }
}

// Scales the current speed, so repeated events compound: 4 becomes 2, then 1.
void EnemyMeeple::SlowMeeple() { moveSpeed *= 0.5f; }

void EnemyMeeple::Destroy() { GetScene().Destroy(gameObject); }
void EnemyMeeple::Destroy(int) { GetScene().Destroy(gameObject); }

void EnemyMeeple::RegisterToEvents() {
  // Drops earlier subscriptions first; registered twice, one slow event would halve the speed
  // twice.
  _subscriptions.ReleaseAll();
  _subscriptions.Listen(EventsManager::LevelRestartEvent, this, &EnemyMeeple::Destroy);
  _subscriptions.Listen(EventsManagerExtension::FinishEvent, this, &EnemyMeeple::MoveToPlayer);
  _subscriptions.Listen(EventsManager::LevelLostEvent, this, &EnemyMeeple::LevelLost);
  _subscriptions.Listen(EventsManager::LoadDevLevelEvent, this, &EnemyMeeple::Destroy);
  _subscriptions.Listen(EventsManagerExtension::SlowMeeplesEvent, this, &EnemyMeeple::SlowMeeple);
}

void EnemyMeeple::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
