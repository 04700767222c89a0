// The meeple and enemy counters.
#include "battle/MeepleNumberDisplay.h"

#include <string>

#include "core/EventsManagerExtension.h"
#include "platform/Assert.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

void MeepleNumberDisplay::Show(int number) {
  MM_ASSERT(text && "MeepleNumberDisplay needs its text label: BuildBattleCounters sets it");
  text->text = std::to_string(number);
}

// Runs on both counters when a level starts to load, so the enemy number has to be sent after that
// event to stay on the board.
void MeepleNumberDisplay::Reset() {
  meeplesSpawned = 0;
  Show(0);
}

// Replaces the count instead of adding to it. Both counters hear this event, and the player's
// ignores it.
void MeepleNumberDisplay::SetEnemyMeepleNumbers(int enemyNumber) {
  if (isPlayer) return;
  meeplesSpawned = enemyNumber;
  Show(meeplesSpawned);
}

// The flag is ignored: starting and spawned meeples each add one to the player's count on arrival.
void MeepleNumberDisplay::IncreaseMeeples(bool) {
  if (!isPlayer) return;
  ++meeplesSpawned;
  Show(meeplesSpawned);
}

// More deaths than the count holds take the count below zero; the label keeps its last
// number ("0" once the side is wiped out) and never shows a negative one.
void MeepleNumberDisplay::CountDown() {
  // The count itself goes on falling below zero, so meeplesSpawned can differ from the number on
  // the label.
  --meeplesSpawned;
  if (meeplesSpawned >= 0) Show(meeplesSpawned);
}

// Which figure died does not matter, only its side; the player's counter leaves enemy deaths
// alone.
void MeepleNumberDisplay::ReduceEnemyCounter(EnemyMeeple*) {
  if (!isPlayer) CountDown();
}

void MeepleNumberDisplay::ReducePlayerCounter(Meeple*) {
  if (isPlayer) CountDown();
}

void MeepleNumberDisplay::PaintNumberDisplay(Color color) {
  MM_ASSERT(scoreBoard && "MeepleNumberDisplay needs its scoreBoard: BuildBattleCounters sets it");
  // A board without an image keeps its look and the colour is dropped.
  if (auto* image = scoreBoard->GetComponent<UIImage>()) image->color = color;
}

void MeepleNumberDisplay::RegisterToEvents() {
  _subscriptions.Listen(EventsManager::StartLoadLevelEvent, this, &MeepleNumberDisplay::Reset);
  _subscriptions.Listen(EventsManagerExtension::SendEnemyNumberEvent, this, &MeepleNumberDisplay::SetEnemyMeepleNumbers);
  _subscriptions.Listen(EventsManagerExtension::MeepleReachedDestinationEvent, this, &MeepleNumberDisplay::IncreaseMeeples);
  _subscriptions.Listen(EventsManagerExtension::EnemyDestroyedInBattleEvent, this, &MeepleNumberDisplay::ReduceEnemyCounter);
  _subscriptions.Listen(EventsManagerExtension::MeepleDestroyedInBattleEvent, this, &MeepleNumberDisplay::ReducePlayerCounter);
  // The side is chosen once, at subscription, so isPlayer must be set before the component is
  // enabled. The count handlers test it on every event instead.
  _subscriptions.Listen(isPlayer ? EventsManagerExtension::PaintPlayerElementsEvent
                                 : EventsManagerExtension::PaintEnemyElementsEvent,
                        this, &MeepleNumberDisplay::PaintNumberDisplay);
}

void MeepleNumberDisplay::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
