// The meeple counts and the finish test.
#include "battle/ScoreManager.h"

#include "core/EventsManagerExtension.h"

void ScoreManager::ResetScore() {
  meepleNumber = 0;
  playerTracker = 0;
  meeplesInPlace = 0;
  meeplesSpawned = 0;
}

void ScoreManager::IncreaseStartingMeeples(Meeple*) { ++meepleNumber; }
void ScoreManager::IncreaseMeeples(Meeple*) { ++meeplesSpawned; }

void ScoreManager::CountMeeples(bool initial) {
  if (!initial) ++meeplesInPlace;
}

void ScoreManager::KeepScore(bool isSpawnedMeeple) {
  if (!isSpawnedMeeple) ++playerTracker;
  // Tested on every arrival: whichever one completes both counts starts the finish.
  if (playerTracker == meepleNumber && meeplesInPlace == meeplesSpawned) EventsManagerExtension::OnFinish();
}

void ScoreManager::RegisterToEvents() {
  EventsManager::StartLoadLevelEvent.Subscribe(this, &ScoreManager::ResetScore);
  EventsManager::LevelRestartEvent.Subscribe(this, &ScoreManager::ResetScore);
  EventsManagerExtension::RegisterStartingMeepleEvent.Subscribe(this, &ScoreManager::IncreaseStartingMeeples);
  EventsManagerExtension::RegisterSpawnedMeepleEvent.Subscribe(this, &ScoreManager::IncreaseMeeples);
  EventsManagerExtension::MeepleReachedDestinationEvent.Subscribe(this, &ScoreManager::CountMeeples);
  EventsManagerExtension::ScorePointExtEvent.Subscribe(this, &ScoreManager::KeepScore);
}

void ScoreManager::UnregisterFromEvents() {
  EventsManager::StartLoadLevelEvent.Unsubscribe(this, &ScoreManager::ResetScore);
  EventsManager::LevelRestartEvent.Unsubscribe(this, &ScoreManager::ResetScore);
  EventsManagerExtension::RegisterStartingMeepleEvent.Unsubscribe(this, &ScoreManager::IncreaseStartingMeeples);
  EventsManagerExtension::RegisterSpawnedMeepleEvent.Unsubscribe(this, &ScoreManager::IncreaseMeeples);
  EventsManagerExtension::MeepleReachedDestinationEvent.Unsubscribe(this, &ScoreManager::CountMeeples);
  EventsManagerExtension::ScorePointExtEvent.Unsubscribe(this, &ScoreManager::KeepScore);
}
