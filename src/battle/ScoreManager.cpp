// The meeple counts and the finish test.
#include "battle/ScoreManager.h"

#include "core/EventsManagerExtension.h"

// Clears targets and arrivals together; resetting only one side would leave the finish test
// comparing two different levels.
void ScoreManager::ResetScore() {
  _meepleNumber = 0;
  playerTracker = 0;
  meeplesInPlace = 0;
  meeplesSpawned = 0;
}

// Raises the number of starting arrivals that KeepScore waits for, so a meeple must register
// before the others have all arrived.
void ScoreManager::IncreaseStartingMeeples(Meeple*) { ++_meepleNumber; }
void ScoreManager::IncreaseMeeples(Meeple*) { ++meeplesSpawned; }

// Starting meeples are skipped here because KeepScore counts them in playerTracker.
void ScoreManager::CountMeeples(bool initial) {
  if (!initial) ++meeplesInPlace;
}

// With 2 starting and 3 spawned meeples, the finish starts once playerTracker is 2 and
// meeplesInPlace is 3. A spawned arrival adds nothing here, so CountMeeples must already have
// counted it for the last one to pass the test.
void ScoreManager::KeepScore(bool isSpawnedMeeple) {
  if (!isSpawnedMeeple) ++playerTracker;
  // Tested on every arrival: whichever one completes both counts starts the finish.
  if (playerTracker == _meepleNumber && meeplesInPlace == meeplesSpawned) EventsManagerExtension::OnFinish();
}

void ScoreManager::RegisterToEvents() {
  _subscriptions.Listen(EventsManager::StartLoadLevelEvent, this, &ScoreManager::ResetScore);
  _subscriptions.Listen(EventsManager::LevelRestartEvent, this, &ScoreManager::ResetScore);
  _subscriptions.Listen(EventsManagerExtension::RegisterStartingMeepleEvent, this, &ScoreManager::IncreaseStartingMeeples);
  _subscriptions.Listen(EventsManagerExtension::RegisterSpawnedMeepleEvent, this, &ScoreManager::IncreaseMeeples);
  _subscriptions.Listen(EventsManagerExtension::MeepleReachedDestinationEvent, this, &ScoreManager::CountMeeples);
  _subscriptions.Listen(EventsManagerExtension::ScorePointExtEvent, this, &ScoreManager::KeepScore);
}

void ScoreManager::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
