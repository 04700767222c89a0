// The meeple counts and the one finish raised by the arrival that completes them.
#include <gtest/gtest.h>

#include "battle/ScoreManager.h"
#include "core/EventsManagerExtension.h"
#include "platform/scene/Scene.h"

namespace {
struct FinishCounter {
  int finishes = 0;
  void Finish() { ++finishes; }
};

class ScoreManagerTest : public ::testing::Test {
 protected:
  // The scene starts before the counter listens, so a finish raised during start-up would not be
  // counted.
  void SetUp() override {
    score = scene.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
    scene.Start();
    EventsManagerExtension::FinishEvent.Subscribe(&counter, &FinishCounter::Finish);
  }
  // The event is static and outlives the fixture, so leaving the counter subscribed would keep a
  // pointer to a destroyed member.
  void TearDown() override { EventsManagerExtension::FinishEvent.Unsubscribe(&counter, &FinishCounter::Finish); }

  // What the tubes and meeples send (the meeple pointer is not looked at).
  static void RegisterStarting(int n) {
    for (int i = 0; i < n; ++i) EventsManagerExtension::OnRegisterStartingMeeple(nullptr);
  }
  static void RegisterSpawned(int n) {
    for (int i = 0; i < n; ++i) EventsManagerExtension::OnMeeplesSpawned(nullptr);
  }
  // One arrival is two events with opposite flags: true then false for a starting meeple, false
  // then true for a spawned one.
  static void StartingArrives() {
    EventsManagerExtension::OnMeepleReachedDestination(true);
    EventsManagerExtension::OnScorePointExt(false);
  }
  static void SpawnedArrives() {
    EventsManagerExtension::OnMeepleReachedDestination(false);
    EventsManagerExtension::OnScorePointExt(true);
  }

  Scene scene;
  ScoreManager* score = nullptr;
  FinishCounter counter;
};
}  // namespace

TEST_F(ScoreManagerTest, SixStartingMeeplesFinishAtTheSixthArrival) {
  RegisterStarting(6);
  for (int i = 0; i < 5; ++i) StartingArrives();
  EXPECT_EQ(counter.finishes, 0);
  StartingArrives();
  EXPECT_EQ(counter.finishes, 1);
  EXPECT_EQ(score->playerTracker, 6);
}

// With all 3 starting meeples in, 0 of 2 and then 1 of 2 spawned must still hold the finish back;
// only 2 of 2 raises it.
TEST_F(ScoreManagerTest, TheLastSpawnedArrivalFinishesWhenSpawnedMeeplesAreStillWalking) {
  RegisterStarting(3);
  RegisterSpawned(2);
  for (int i = 0; i < 3; ++i) StartingArrives();
  EXPECT_EQ(counter.finishes, 0);
  SpawnedArrives();
  EXPECT_EQ(counter.finishes, 0);
  SpawnedArrives();
  EXPECT_EQ(counter.finishes, 1);
  EXPECT_EQ(score->meeplesInPlace, 2);
}

TEST_F(ScoreManagerTest, TheLastStartingArrivalFinishesWhenTheSpawnedAreInPlace) {
  RegisterStarting(2);
  StartingArrives();
  RegisterSpawned(1);  // a modifier spawns while the second starting meeple still runs
  SpawnedArrives();
  EXPECT_EQ(counter.finishes, 0);
  StartingArrives();
  EXPECT_EQ(counter.finishes, 1);
}

TEST_F(ScoreManagerTest, LoadAndRestartResetAllFourCounts) {
  // Both resets run on the same score object, so a count left over from the first round would show
  // in the second.
  for (auto reset : {&EventsManager::OnStartLoadLevel, &EventsManager::OnLevelRestart}) {
    RegisterStarting(4);
    RegisterSpawned(2);
    StartingArrives();
    SpawnedArrives();
    reset();
    EXPECT_EQ(score->MeepleNumber(), 0);
    EXPECT_EQ(score->playerTracker, 0);
    EXPECT_EQ(score->meeplesInPlace, 0);
    EXPECT_EQ(score->meeplesSpawned, 0);
  }
  // Neither the partial arrivals, 1 of 4 and 1 of 2, nor the counts falling to 0 of 0 may pass for
  // a completed level.
  EXPECT_EQ(counter.finishes, 0);
}

// The toggle must leave exactly one subscription: with none the number would stay 0, and with two
// the 2 registrations would count as 4.
TEST_F(ScoreManagerTest, ADisabledCounterMissesNothingAfterItIsEnabledAgain) {
  score->SetEnabled(false);
  score->SetEnabled(true);
  RegisterStarting(2);
  StartingArrives();
  StartingArrives();
  EXPECT_EQ(score->MeepleNumber(), 2);
  EXPECT_EQ(counter.finishes, 1);
}
