// Level reports, their parameters and order, progression formatting, failing reporters, the
// singleton rule and the social SDK's start-up and pause.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/EventReporter.h"
#include "platform/services/ProgressionAnalytics.h"
#include "platform/services/SocialSdk.h"
#include "services/AnalyticsManager.h"

namespace {
class AnalyticsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AnalyticsLog::Shared().SetDataDirectory("");
    // The log outlives each test, and lines kept from an earlier one would turn up in Lines().
    AnalyticsLog::Shared().ClearRecent();
    auto sdk = std::make_unique<LocalSocialSdk>();
    social = sdk.get();
    SocialSdk::SetCurrent(std::move(sdk));
  }
  void TearDown() override {
    // One test installs a factory that holds a reference to its own local counter, so it must not
    // stay installed after that test.
    EventReporter::SetFactory(nullptr);
    SocialSdk::SetCurrent(nullptr);
    AnalyticsLog::Shared().SetFailing(false);
    Time::SetTimeScale(1);
  }
  AnalyticsManager* Create(const std::string& name = "Analytics") {
    auto* m = scene.CreateObject(name)->AddComponent<AnalyticsManager>();
    // The first manager is added before the scene starts; a later call finds the scene running and
    // does not start it again.
    if (!scene.Started()) scene.Start();
    return m;
  }
  // Returns the recent reports from their "service" key onwards, in log order. Every line needs
  // that key: without it find returns npos and substr throws std::out_of_range.
  std::vector<std::string> Lines() const {
    const auto& recent = AnalyticsLog::Shared().RecentLines();
    std::vector<std::string> out;
    // The time stamp varies; everything after it is fixed.
    for (const auto& line : recent) out.push_back(line.substr(line.find("\"service\"")));
    return out;
  }
  Scene scene;
  LocalSocialSdk* social = nullptr;
};

struct ThrowingReporter : EventReporter {
  // Fails by exception, the other way a report can go wrong besides returning false.
  bool ReportEvent(const std::string&, const AnalyticsParameters&) override { throw std::runtime_error("offline"); }
};
}  // namespace

TEST_F(AnalyticsManagerTest, LevelsAreFormattedWithAtLeastFiveDigits) {
  struct Case {
    int level;
    // The five digits do not include the sign: -7 becomes "-00007", where a plain field width of
    // five would give "-0007". Longer numbers such as 123456 are not cut.
    const char* text;
  } cases[] = {{7, "00007"}, {123456, "123456"}, {12345, "12345"}, {0, "00000"}, {-7, "-00007"}};
  for (const auto& c : cases) EXPECT_EQ(AnalyticsManager::FormatLevel(c.level), c.text);
}

TEST_F(AnalyticsManagerTest, WinLossAndRestartReportInOrderWithTheirParameters) {
  AnalyticsManager* analytics = Create();
  LogCapture capture;
  // A won level 7, as the finish sequence reports it; then a lost one and a restart.
  analytics->SendPlayAnalytic(7);
  analytics->LevelStartEvent(7, "normal", 0, 0);
  analytics->SendEndLevelAnalytic(7);
  analytics->LevelFinishEvent(7, "normal", 0, 0, "win", 0, 0);
  analytics->LevelFinishEvent(8, "normal", 0, 0, "lose", 0, 0);
  analytics->LevelRestartEvent(8, "normal", 0, 0, "restart", 0, 0);
  // Finish and restart lines share this piece; level_start carries neither time nor progress.
  const std::string end = "\"time\":0,\"progress\":0,";
  // Comparing the whole list fixes the number of lines, their order across both services and the
  // order of the parameters within each line.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         R"("service":"progression","event":"start","parameters":{"progression01":"00007","progression02":"0"}})",
                         R"("service":"events","event":"level_start","parameters":{"level_number":7,"level_type":"normal","level_count":0,"level_loop":0}})",
                         R"("service":"progression","event":"complete","parameters":{"progression01":"00007","progression02":"0"}})",
                         R"("service":"events","event":"level_finish","parameters":{"level_number":7,"level_type":"normal",)" +
                             end + R"("result":"win","level_count":0,"level_loop":0}})",
                         R"("service":"events","event":"level_finish","parameters":{"level_number":8,"level_type":"normal",)" +
                             end + R"("result":"lose","level_count":0,"level_loop":0}})",
                         R"("service":"events","event":"level_restart","parameters":{"level_number":8,"level_type":"normal",)" +
                             end + R"("result":"restart","level_count":0,"level_loop":0}})",
                     }));
  EXPECT_EQ(capture.Count(LogLevel::INFO, "Level Start : 7"), 1);
  EXPECT_EQ(capture.Count(LogLevel::INFO, "Level Finish : 7 time on level: 0"), 1);
  EXPECT_EQ(capture.Count(LogLevel::INFO, "Level Restart : 8 time on level: 0"), 1);
}

TEST_F(AnalyticsManagerTest, AFailingReporterLogsOneLinePerReportAndTheGameGoesOn) {
  for (const bool throws : {false, true}) {
    if (throws) EventReporter::SetFactory([] { return std::make_unique<ThrowingReporter>(); });
    // The log refuses only in the first pass. In the second it works again, so the exception alone
    // can cause the failures counted below.
    AnalyticsLog::Shared().SetFailing(!throws);
    // Each pass has its own scene, so the first manager is gone before the second is made, and the
    // second is created with the throwing factory already in place.
    Scene local;
    auto* analytics = local.CreateObject("Analytics")->AddComponent<AnalyticsManager>();
    local.Start();
    LogCapture capture;
    analytics->LevelStartEvent(3, "normal", 0, 0);
    analytics->LevelFinishEvent(3, "normal", 0, 0, "win", 0, 0);
    analytics->LevelFinishEvent(3, "normal", 0, 0, "lose", 0, 0);
    analytics->LevelRestartEvent(3, "normal", 0, 0, "restart", 0, 0);
    EXPECT_EQ(capture.Count(LogLevel::WARNING, "--- Analytics Report Event level_start failed ---"), 1);
    EXPECT_EQ(capture.Count(LogLevel::WARNING, "--- Analytics Report Event level_finish failed ---"), 2);
    EXPECT_EQ(capture.Count(LogLevel::WARNING, "--- Analytics Report Event level_restart failed ---"), 1);
    // The total is 1 start, 2 finishes and 1 restart, which leaves no room for a further warning
    // from either kind of failure.
    EXPECT_EQ(capture.Count(LogLevel::WARNING), 4) << (throws ? "throwing" : "refusing") << " reporter";
  }
}

TEST_F(AnalyticsManagerTest, ASecondManagerRemovesOnlyItsComponentAndStillGetsAClient) {
  int clients = 0;
  EventReporter::SetFactory([&clients] {
    ++clients;
    return std::make_unique<LocalEventReporter>();
  });
  AnalyticsManager* first = Create();
  LogCapture capture;
  SceneObject* other = scene.CreateObject("Services");
  auto* second = other->AddComponent<AnalyticsManager>();
  EXPECT_EQ(AnalyticsManager::singleton.Get(), first);
  EXPECT_EQ(capture.Count(LogLevel::ERROR,
                          "Found two instances of Singleton AnalyticsManager. Destroying AnalyticsManager in Services"),
            1);
  EXPECT_FALSE(second->IsAlive());
  // Only the component goes: the object may carry other services that must live on.
  EXPECT_FALSE(other->IsDestroyed());
  // The duplicate asked the factory for a client as well, although it lost the singleton check.
  EXPECT_EQ(clients, 2);
}

TEST_F(AnalyticsManagerTest, TheSocialSdkStartsOnTheNextFrameAndThenActivates) {
  Create();
  EXPECT_FALSE(social->IsInitialized());
  EXPECT_EQ(social->Activations(), 0);
  scene.Tick(1 / 60.f);
  EXPECT_TRUE(social->IsInitialized());
  EXPECT_EQ(social->Activations(), 1);
  // A manager made once the SDK is up tells it at once.
  Scene later;
  later.CreateObject("Analytics")->AddComponent<AnalyticsManager>();
  later.Start();
  // `later` has not been ticked, so this second activation came from adding the manager or
  // starting its scene.
  EXPECT_EQ(social->Activations(), 2);
}

TEST_F(AnalyticsManagerTest, AFailedSocialStartIsLoggedAndHidingPausesTheGame) {
  // The failure is set before the manager exists, so its very first attempt to start the SDK meets
  // it.
  social->SetFailInit(true);
  Create();
  LogCapture capture;
  scene.Tick(1 / 60.f);
  EXPECT_EQ(capture.Count(LogLevel::WARNING, "Failed to Initialize the social SDK"), 1);
  EXPECT_EQ(social->Activations(), 0);
  // Hiding must stop game time even though the SDK never came up, and showing the game again
  // restores the scale to 1.
  social->SetGameShown(false);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  social->SetGameShown(true);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}
