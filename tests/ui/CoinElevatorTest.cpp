// The coin elevator: ten coins spawned around the spawn rect, at most one arriving per physics
// step, each counted once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventsManager.h"
#include "platform/Random.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "ui/CoinElevator.h"

namespace {
// Keeps the sound and haptic names in the order they were sent, so a test can compare the whole
// list and notice a doubled signal as well as a missing one.
struct Recorder {
  int collected = 0;
  std::vector<std::string> sounds, haptics;
  void Collected() { ++collected; }
  void Sound(std::string s) { sounds.push_back(s); }
  void Haptic(std::string s) { haptics.push_back(s); }
};

class CoinElevatorTest : public ::testing::Test {
 protected:
  // The rects and the coin template are assigned before scene.Start(), so they are in place for
  // whatever the elevator does at start. The recorder subscribes afterwards and counts only what
  // the test itself sets off.
  void SetUp() override {
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* spawn = scene.CreateObject("Spawn", canvas);
    spawn->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, {0, 0}, {300, 300});
    SceneObject* target = scene.CreateObject("Target", canvas);
    target->AddComponent<UIRect>()->Pin({0.5f, 1.0f}, {0, -100}, {100, 100});
    elevator = scene.CreateObject("Elevator")->AddComponent<CoinElevator>();
    elevator->spawnAreaReference = spawn->GetComponent<UIRect>();
    elevator->collectionAreaReference = target->GetComponent<UIRect>();
    // Builds a new coin on each call and gives it no parent; putting it under the spawn rect is
    // left to the elevator, which the offset test checks.
    elevator->coinTemplate = [](Scene& s) {
      SceneObject* o = s.CreateObject("ElevatorCoin");
      o->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, {0, 0}, {60, 60});
      o->AddComponent<UIImage>()->picture = "coin";
      return o;
    };
    scene.Start();
    EventsManager::CoinCollectedEvent.Subscribe(&recorder, &Recorder::Collected);
    EventsManager::SendSoundEvent.Subscribe(&recorder, &Recorder::Sound);
    EventsManager::SendHapticEvent.Subscribe(&recorder, &Recorder::Haptic);
  }
  // The events are static and outlive the fixture, while recorder is a member of it, so each
  // subscription has to be taken back before the fixture goes.
  void TearDown() override {
    EventsManager::CoinCollectedEvent.Unsubscribe(&recorder, &Recorder::Collected);
    EventsManager::SendSoundEvent.Unsubscribe(&recorder, &Recorder::Sound);
    EventsManager::SendHapticEvent.Unsubscribe(&recorder, &Recorder::Haptic);
  }
  Scene scene;
  CoinElevator* elevator = nullptr;
  Recorder recorder;
};
}  // namespace

TEST_F(CoinElevatorTest, TenCoinsArriveOnePerPhysicsStepAtMost) {
  elevator->AwardCoins();
  // One sound and one haptic belong to the whole award, sent before any physics step has run, not
  // one for each coin.
  EXPECT_EQ(recorder.sounds, (std::vector<std::string>{"Coin"}));
  EXPECT_EQ(recorder.haptics, (std::vector<std::string>{"Light"}));
  ASSERT_EQ(elevator->coins.size(), 10u);
  int steps = 0, firstArrival = -1;
  // The step limit turns a coin that never arrives into a failed count below instead of an endless
  // loop.
  while (recorder.collected < 10 && steps < 10000) {
    const int before = recorder.collected;
    scene.RunPhysicsStep();
    ++steps;
    EXPECT_LE(recorder.collected - before, 1) << "step " << steps;
    if (before == 0 && recorder.collected == 1) firstArrival = steps;
  }
  EXPECT_EQ(recorder.collected, 10);
  EXPECT_TRUE(elevator->coins.empty());
  // If the first coin lands in step 40, the tenth can land in step 49 at the earliest, and 49 - 40
  // = 9.
  EXPECT_GE(steps - firstArrival, 9) << "ten arrivals take ten different steps";
  // Takes out the coins already marked destroyed, so that Find can only meet one the elevator left
  // behind.
  scene.FlushDestroyed();
  EXPECT_EQ(scene.Find("ElevatorCoin"), nullptr);
}

// No physics step runs here, so no coin arrives and back() is the one just spawned. The seed makes
// each run draw the same offsets.
TEST_F(CoinElevatorTest, SpawnOffsetsStayWithinTheirRange) {
  Random::Seed(11);
  int lowX = 0, highX = 0, lowY = 0, highY = 0;
  for (int i = 0; i < 400; ++i) {
    elevator->SpawnCoin();
    const glm::vec2 offset = elevator->coins.back()->GetComponent<UIRect>()->anchoredPosition;
    ASSERT_GE(offset.x, -150);
    ASSERT_LE(offset.x, 49);
    ASSERT_GE(offset.y, -150);
    ASSERT_LE(offset.y, 49);
    // Counts exact hits on the four ends. The equality is sound because -150 and 49 are whole
    // numbers that a float holds exactly.
    lowX += offset.x == -150;
    highX += offset.x == 49;
    lowY += offset.y == -150;
    highY += offset.y == 49;
    EXPECT_EQ(elevator->coins.back()->Parent(), elevator->spawnAreaReference->gameObject);
  }
  // One hit on one of the four ends is enough. If the 200 whole values from -150 to 49 were
  // equally likely, 400 spawns would give about 8 hits.
  EXPECT_GT(lowX + highX + lowY + highY, 0) << "the ends of the range come up";
}
