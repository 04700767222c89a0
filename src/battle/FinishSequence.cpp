// Pairing, outcome and the end of the clash.
#include "battle/FinishSequence.h"

#include <algorithm>

#include "battle/EnemyMeeple.h"
#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "levels/LevelLoader.h"
#include "platform/Assert.h"
#include "puzzle/Meeple.h"
#include "services/AnalyticsManager.h"

namespace {
// A won level completes its progression before the finish is reported; a lost one only reports.
void ReportWin(int levelIndex) {
  // Without an analytics manager in the scene the win simply goes unreported.
  AnalyticsManager* analytics = AnalyticsManager::singleton.Get();
  if (!analytics) return;
  analytics->SendEndLevelAnalytic(levelIndex);
  analytics->LevelFinishEvent(levelIndex, "normal", 0, 0, "win", 0, 0);
}

void ReportLoss(int levelIndex) {
  if (AnalyticsManager* analytics = AnalyticsManager::singleton.Get())
    analytics->LevelFinishEvent(levelIndex, "normal", 0, 0, "lose", 0, 0);
}
}  // namespace

LevelLoader* FinishSequence::Loader() const { return GetComponent<LevelLoader>(); }

// Falls back to level 0 when there is no game manager.
int FinishSequence::CurrentLevel() { return GameManager::Singleton ? GameManager::Singleton->LevelIndex() : 0; }

// Points both list pointers at the level loader's own vectors, not at copies. RemoveEnemy and
// RemovePlayerMeeple then shrink those same vectors, and the outcome routines watch them run
// empty.
void FinishSequence::Finish() {
  LevelLoader* loader = Loader();
  MM_ASSERT(loader && "FinishSequence needs a LevelLoader on its object: add it to the game manager object");
  playerMeeples = &loader->PlayerMeeplesCreated();
  enemyMeeples = &loader->EnemyMeeplesCreated();
  std::vector<Meeple*>& meeples = *playerMeeples;
  std::vector<EnemyMeeple*>& enemies = *enemyMeeples;
  const std::size_t p = meeples.size(), e = enemies.size();
  // Stored now because the lists shrink as figures die, while the lose screen still needs the
  // starting numbers.
  crowdAtClash = static_cast<int>(p);
  enemiesAtClash = static_cast<int>(e);

  // The outcome is fixed here by the head counts; the clash only plays it out, pair by pair.
  if (p < e) {
    // With 3 meeples against 5 enemies, indices 0 to 2 face each other, enemies 3 and 4 run to the
    // gathering area, and LevelLost waits for the 3 meeples to die.
    for (std::size_t i = 0; i < p; ++i) {
      meeples[i]->meepleToMoveTo = enemies[i]->gameObject;
      enemies[i]->meepleTarget = meeples[i]->gameObject;
    }
    for (std::size_t i = p; i < e; ++i) enemies[i]->meepleTarget = gatheringArea;
    _outcome = StartRoutine(LevelLost());
  } else {
    // Equal counts land here too, so a tie is a win. With 5 meeples against 3 enemies, meeples 3
    // and 4 have no opponent and run to the enemy spawn. With no enemies at all nothing is paired
    // and LevelWon finds its list already empty.
    for (std::size_t i = 0; i < e; ++i) {
      enemies[i]->meepleTarget = meeples[i]->gameObject;
      meeples[i]->meepleToMoveTo = enemies[i]->gameObject;
    }
    for (std::size_t i = e; i < p; ++i) meeples[i]->meepleToMoveTo = loader->EnemySpawn();
    _outcome = StartRoutine(LevelWon());
  }
}

Routine FinishSequence::LevelWon() {
  co_await Until([this] { return enemyMeeples->empty(); });
  // Cleared before the announcement: a handler that starts loading a level runs CancelClash, which
  // must not find the id of this routine while it is still executing.
  _outcome = 0;
  {
    // What the win stores (the level reached, the coins the level pays) is one write: nothing
    // won is lost, whenever the game dies.
    const PlayerDataManager::StoreTogether oneWrite;
    EventsManager::OnLevelWon();
  }
  // Reset only after the win's handlers have run, so MeeplesClashed() still answers true to them
  // unless one of them has cancelled the clash.
  _meeplesClashed = false;
  ReportWin(CurrentLevel());
}

// The mirror of LevelWon, waiting on the player's list and clearing the id before the event for
// the same reason.
Routine FinishSequence::LevelLost() {
  co_await Until([this] { return playerMeeples->empty(); });
  _outcome = 0;
  EventsManager::OnLevelLost();
  _meeplesClashed = false;
  ReportLoss(CurrentLevel());
}

void FinishSequence::SlowMeeples() {
  // Set before the event goes out, so whoever handles the slowdown already sees the clash as
  // begun.
  _meeplesClashed = true;
  EventsManagerExtension::OnSlowMeeples();
}

// Erasing the last enemy is what lets LevelWon continue. A figure that is not in the list, such as
// one reported twice, changes nothing, and the pointer is only compared, not followed.
void FinishSequence::RemoveEnemy(EnemyMeeple* enemyMeeple) {
  auto& list = *enemyMeeples;
  auto it = std::find(list.begin(), list.end(), enemyMeeple);
  if (it != list.end()) list.erase(it);
}

// Until the first Finish this works on the component's own empty list, so an early death finds
// nothing to erase.
void FinishSequence::RemovePlayerMeeple(Meeple* meeple) {
  auto& list = *playerMeeples;
  auto it = std::find(list.begin(), list.end(), meeple);
  if (it != list.end()) list.erase(it);
}

void FinishSequence::CancelClash() {
  StopRoutine(_outcome);
  _outcome = 0;
  _meeplesClashed = false;
}

void FinishSequence::RegisterToEvents() {
  _subscriptions.Listen(EventsManagerExtension::FinishEvent, this, &FinishSequence::Finish);
  _subscriptions.Listen(EventsManagerExtension::MeeplesClashedEvent, this, &FinishSequence::SlowMeeples);
  _subscriptions.Listen(EventsManagerExtension::EnemyDestroyedInBattleEvent, this, &FinishSequence::RemoveEnemy);
  _subscriptions.Listen(EventsManagerExtension::MeepleDestroyedInBattleEvent, this, &FinishSequence::RemovePlayerMeeple);
  _subscriptions.Listen(EventsManager::StartLoadLevelEvent, this, &FinishSequence::CancelClash);
}

void FinishSequence::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
