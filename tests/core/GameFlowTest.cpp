// The game flow controller's level arithmetic and its load bracket, over a small document.
#include <gtest/gtest.h>

#include <string>

#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "levels/LevelLoader.h"
#include "platform/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemorySettingsStore.h"

namespace {
// A level that holds together: 3 places are 1 empty plus 2 full, and two colours of 3 meeples make
// 6, enough for both full places.
std::string Level(int id) {
  return "<level id=\"" + std::to_string(id) +
         "\" places_quantity=\"3\" places_empty=\"1\" places_full=\"2\" places_meeples=\"3\" "
         "meeples_colors=\"E63946,F4A261\" modifiers=\"+1,+1,+2\" enemies_meeples=\"4\" enemies_color=\"D62828\" "
         "player_color=\"2A9D8F\" sky_color=\"8ECAE6\"/>";
}

std::string Document(int n) {
  std::string xml = "<root><levels>";
  for (int i = 1; i <= n; ++i) xml += Level(i);
  return xml + "</levels></root>";
}

struct Counter {
  int starts = 0, loads = 0;
  void Start() { ++starts; }
  void Loaded() { ++loads; }
};

class GameFlowTest : public ::testing::Test {
 protected:
  // Document and store are set before the scene starts, so the components find them in place. The
  // counter subscribes after Start and before the first Tick, and still sees one start and one
  // load, so the first load runs within that Tick.
  void Boot(int levels, int storedLevel = 0, const std::string& document = "") {
    Resources::Override("levels", document.empty() ? Document(levels) : document);
    SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
    // 0 stands for an empty store: the key is not written at all.
    if (storedLevel) SettingsStore::Current().SetInt("Level", storedLevel);
    scene = std::make_unique<Scene>();
    SceneObject* o = scene->CreateObject("GameManager");
    gm = o->AddComponent<GameManager>();
    o->AddComponent<LevelLoader>();
    o->AddComponent<PlayerDataManager>();
    scene->Start();
    EventsManager::StartLoadLevelEvent.Subscribe(&counter, &Counter::Start);
    EventsManager::LevelLoadedEvent.Subscribe(&counter, &Counter::Loaded);
    scene->Tick(1 / 60.f);
  }
  // Tests that loop over cases call this by hand after each one, and the framework calls it again
  // at the end, so a second run must do no harm. The events outlive the fixture, so the counter
  // has to leave them before it is gone.
  void TearDown() override {
    EventsManager::StartLoadLevelEvent.Unsubscribe(&counter, &Counter::Start);
    EventsManager::LevelLoadedEvent.Unsubscribe(&counter, &Counter::Loaded);
    scene.reset();
    Resources::ClearOverrides();
  }
  std::unique_ptr<Scene> scene;
  GameManager* gm = nullptr;
  Counter counter;
};
}  // namespace

TEST_F(GameFlowTest, StartUpChoosesTheStoredLevel) {
  // 11 is what the game stores after the last level; 12 and -3 it never writes: they are reported once.
  struct Case {
    // With ten levels, 11 is one past the last and quietly becomes 1, while 12 becomes 1 with a
    // warning.
    int stored, expected;
    bool reported;
  } cases[] = {{0, 1, false}, {10, 10, false}, {11, 1, false}, {12, 1, true}, {-3, 1, true}, {4, 4, false}};
  for (const auto& c : cases) {
    LogCapture log;
    Boot(10, c.stored);
    EXPECT_EQ(gm->LevelIndex(), c.expected) << "stored " << c.stored;
    EXPECT_EQ(log.Count(LogLevel::WARNING, "is not a level of this game"), c.reported ? 1 : 0) << "stored " << c.stored;
    EXPECT_EQ(counter.starts, 1);
    EXPECT_EQ(counter.loads, 1);
    TearDown();
    counter = {};
  }
}

TEST_F(GameFlowTest, NextLevelWrapsAfterTheLast) {
  Boot(10, 9);
  EventsManager::OnLoadNextLevel();
  EXPECT_EQ(gm->LevelIndex(), 10);
  EventsManager::OnLoadNextLevel();
  EXPECT_EQ(gm->LevelIndex(), 1);
}

TEST_F(GameFlowTest, DeveloperStepsWrapAtBothEnds) {
  struct Case {
    // Passing an end lands on the opposite end without carrying the excess: 9 + 3 = 12 gives 1,
    // not 2, and 1 - 1 = 0 gives 10.
    int from, step, expected;
  } cases[] = {{10, +1, 1}, {1, -1, 10}, {2, +3, 5}, {9, +3, 1}};
  for (const auto& c : cases) {
    Boot(10, c.from);
    EventsManager::OnLoadDevLevel(c.step);
    EXPECT_EQ(gm->LevelIndex(), c.expected) << c.from << " + " << c.step;
    TearDown();
  }
}

TEST_F(GameFlowTest, WinStoresTheNextLevelAndRestartKeepsTheLevel) {
  Boot(10, 4);
  EventsManager::OnLevelWon();
  EXPECT_EQ(SettingsStore::Current().GetInt("Level", 0), 5);
  // Drops the load counted during Boot, so the counts below belong to the restart alone. The store
  // already says 5, yet the restart gives 4: it goes by the controller's current level.
  counter = {};
  EventsManager::OnLevelRestart();
  EXPECT_EQ(gm->LevelIndex(), 4);
  EXPECT_EQ(counter.starts, 1);
  EXPECT_EQ(counter.loads, 1);
  EXPECT_TRUE(gm->gameStarted);
}

TEST_F(GameFlowTest, ASecondControllerRemovesItself) {
  Boot(3);
  LogCapture capture;
  SceneObject* other = scene->CreateObject("Extra");
  // No tick follows: the second controller has marked its object destroyed by the time
  // AddComponent returns.
  other->AddComponent<GameManager>();
  EXPECT_EQ(GameManager::Singleton.Get(), gm);
  EXPECT_TRUE(other->IsDestroyed());
  EXPECT_EQ(capture.Count(LogLevel::WARNING, "Two instances of Game Manager found. Destroying Extra"), 1);
}

TEST_F(GameFlowTest, BrokenLevelsAreSkippedInTheDirectionOfTravel) {
  LogCapture capture;
  std::string broken = Level(2);
  // Only the number of places changes, 19 characters for 19; 9 no longer equals 1 empty plus 2
  // full.
  broken.replace(broken.find("places_quantity=\"3\""), 19, "places_quantity=\"9\"");
  const std::string doc = "<root><levels>" + Level(1) + broken + Level(3) + "</levels></root>";
  Boot(3, 2, doc);
  EXPECT_EQ(capture.Count(LogLevel::ERROR, "Level 2 is broken"), 1);
  EXPECT_EQ(gm->LevelIndex(), 3);  // stored 2 is broken: the start moves forward
  EventsManager::OnLoadDevLevel(-1);  // 3 - 1 = 2 is broken: going back lands on 1
  EXPECT_EQ(gm->LevelIndex(), 1);
}
