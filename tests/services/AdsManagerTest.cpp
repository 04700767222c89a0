// Ad pacing in game time, the banner poll, the not-ready lines and the master switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"
#include "platform/services/Ads.h"
#include "services/AdsManager.h"

namespace {
// Runs an AdsManager in a small scene against a fake ad service that counts and records what
// reaches it. The fixture hands the fake over to AdsService and keeps a plain pointer, through
// which tests set `ready` and `initialized` and read back the placements shown. Settings that must
// hold from the first frame are changed before Start, which starts the scene and ticks it once.
// Run then advances simulated time in steps of 1/60 second, so intervals of 30 seconds pass
// without real waiting.
struct FakeAds : AdsService {
  bool initialized = false;
  bool ready = false;
  int calls = 0;  // every call that reached the service
  int initializedQueries = 0;
  std::string initGameId;
  bool initTestMode = false;
  std::vector<std::string> shown, banners;
  BannerPosition bannerPosition = BannerPosition::TOP_CENTER;

  void Initialize(const std::string& gameId, bool testMode) override {
    ++calls;
    initGameId = gameId;
    initTestMode = testMode;
  }
  bool IsInitialized() const override {
    // The interface makes this query const, but it must still be counted. The cast is well defined
    // because the fake is created as a non-const object.
    ++const_cast<FakeAds*>(this)->calls;
    ++const_cast<FakeAds*>(this)->initializedQueries;
    return initialized;
  }
  bool IsReady() const override {
    ++const_cast<FakeAds*>(this)->calls;
    return ready;
  }
  void Show(const std::string& placementId) override {
    ++calls;
    shown.push_back(placementId);
  }
  void SetBannerPosition(BannerPosition position) override {
    ++calls;
    bannerPosition = position;
  }
  void ShowBanner(const std::string& placementId) override {
    ++calls;
    banners.push_back(placementId);
  }
};

constexpr const char* NOT_READY = "Interstitial ad not ready at the moment! Please try again later!";

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<FakeAds>();
    // The pointer is taken before the move, which leaves `fake` null.
    ads = fake.get();
    AdsService::SetCurrent(std::move(fake));
    manager = scene.CreateObject("GameManager")->AddComponent<AdsManager>();
    manager->showAds = true;
    manager->timeBetweenInterstitials = 30;
  }
  void TearDown() override {
    // The time scale is process-wide: left at 0 by the pause test, it would freeze game time in
    // the tests that follow.
    Time::SetTimeScale(1);
    AdsService::SetCurrent(nullptr);
  }
  void Start() {
    scene.Start();
    scene.Tick(1 / 60.f);  // the first frame initialises
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so float error cannot lose one: 2.1 seconds gives
    // 126 ticks.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) scene.Tick(1 / 60.f);
  }
  Scene scene;
  FakeAds* ads = nullptr;
  AdsManager* manager = nullptr;
};
}  // namespace

TEST_F(AdsManagerTest, InterstitialsKeepTheirInterval) {
  ads->ready = true;
  Start();
  EXPECT_EQ(ads->initGameId, MM_GAME_ID);
  manager->ShowInterstitialAd();  // the build at game start
  // The service is ready, yet the first interval of 30 seconds has to pass before anything is
  // shown.
  EXPECT_TRUE(ads->shown.empty());
  Run(31);
  manager->ShowInterstitialAd();
  EXPECT_EQ(ads->shown, (std::vector<std::string>{"Interstitial"}));
  Run(10);
  manager->ShowInterstitialAd();
  EXPECT_EQ(ads->shown.size(), 1u);
  // With the 10 seconds above this makes 31 since the last advert, one second past the interval.
  Run(21);
  manager->ShowInterstitialAd();
  EXPECT_EQ(ads->shown.size(), 2u);
}

TEST_F(AdsManagerTest, WithoutAnIntervalEveryBuildShowsOneWhenReady) {
  manager->timeBetweenInterstitials = 0;
  ads->ready = true;
  Start();
  for (int i = 0; i < 3; ++i) manager->ShowInterstitialAd();
  EXPECT_EQ(ads->shown.size(), 3u);
}

TEST_F(AdsManagerTest, NotReadyLogsAndLeavesTheTimerFree) {
  manager->timeBetweenInterstitials = 0;
  Start();
  LogCapture capture;
  manager->ShowInterstitialAd();
  manager->ShowInterstitialAd();
  EXPECT_EQ(capture.Count(LogLevel::INFO, NOT_READY), 2);
  EXPECT_TRUE(ads->shown.empty());
  // A refused attempt is not remembered: the next build that finds one ready shows it.
  manager->timeBetweenInterstitials = 30;
  ads->ready = true;
  manager->ShowInterstitialAd();
  EXPECT_EQ(ads->shown.size(), 1u);
  // The interval was 0 during both refusals and became 30 only afterwards, so a timer at 30 was
  // set by the advert that was shown.
  EXPECT_FLOAT_EQ(manager->timer, 30);
}

TEST_F(AdsManagerTest, PausedGameTimeDoesNotRunTheTimerDown) {
  ads->ready = true;
  Start();
  const float before = manager->timer;
  Time::SetTimeScale(0);
  // Forty seconds would outlast the 30 second interval if the timer ran on unscaled time.
  Run(40);
  EXPECT_FLOAT_EQ(manager->timer, before);
  manager->ShowInterstitialAd();
  EXPECT_TRUE(ads->shown.empty());
  Time::SetTimeScale(1);
  Run(31);
  manager->ShowInterstitialAd();
  EXPECT_EQ(ads->shown.size(), 1u);
}

TEST_F(AdsManagerTest, TheBannerWaitsForTheServiceAndShowsOnce) {
  Start();
  const int afterStart = ads->initializedQueries;  // the routine's first check runs at once
  EXPECT_EQ(afterStart, 1);
  // Checks fall due at about 0.5, 1.0, 1.5 and 2.0 seconds; the extra 0.1 keeps the fourth clear
  // of frame rounding.
  Run(2.1f);
  EXPECT_EQ(ads->initializedQueries - afterStart, 4) << "one check every 0.5 seconds";
  EXPECT_TRUE(ads->banners.empty());
  ads->initialized = true;
  Run(1.0f);
  EXPECT_EQ(ads->banners, (std::vector<std::string>{"Banner"}));
  EXPECT_EQ(ads->bannerPosition, BannerPosition::BOTTOM_CENTER);
  const int queries = ads->initializedQueries;
  Run(3.0f);
  EXPECT_EQ(ads->initializedQueries, queries) << "the poll ends with the banner";
}

TEST_F(AdsManagerTest, RewardedAdvertsIgnoreTheTimer) {
  Start();
  LogCapture capture;
  manager->ShowRewardAd();
  EXPECT_EQ(capture.Count(LogLevel::INFO, "not ready"), 1);
  ads->ready = true;
  const float timer = manager->timer;
  manager->ShowRewardAd();
  EXPECT_EQ(ads->shown, (std::vector<std::string>{"Reward"}));
  // The reward was shown with the interstitial timer still running, and it must not restart that
  // timer either.
  EXPECT_FLOAT_EQ(manager->timer, timer);
}

TEST_F(AdsManagerTest, AdsSwitchedOffNeverReachTheService) {
  manager->showAds = false;
  ads->ready = true;
  // Capturing begins before Start, so a line logged during start-up would fail the test too.
  LogCapture capture;
  Start();
  Run(31);
  manager->ShowInterstitialAd();
  manager->ShowRewardAd();
  // The count includes Initialize and IsInitialized, so neither the set-up nor the banner poll may
  // run.
  EXPECT_EQ(ads->calls, 0);
  EXPECT_TRUE(capture.Lines().empty());
}
