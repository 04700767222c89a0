// The coin reward: one coin per standing meeple, stored at the win, then after NEXT shown flying
// from where the meeple is seen to the counter and counted one by one; the next level loaded;
// and the faults around it (a second tap, no meeple, a restart mid-flight, a counter that is not
// a number).
#include <climits>
#include <vector>

#include "platform/Log.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRect.h"
#include "ui/Coin.h"
#include "ui/CoinCollectionArea.h"
#include "ui/ScreensFixture.h"

namespace {
struct FlowCounter {
  int afterWon = 0, nextLevel = 0;
  void AfterWon() { ++afterWon; }
  void NextLevel() { ++nextLevel; }
};

class CoinCollectionTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    EventsManagerExtension::AfterLevelWonEvent.Subscribe(&flow, &FlowCounter::AfterWon);
    EventsManager::LoadNextLevelEvent.Subscribe(&flow, &FlowCounter::NextLevel);
  }
  void TearDown() override {
    EventsManagerExtension::AfterLevelWonEvent.Unsubscribe(&flow, &FlowCounter::AfterWon);
    EventsManager::LoadNextLevelEvent.Unsubscribe(&flow, &FlowCounter::NextLevel);
    ScreensFixture::TearDown();
  }
  void BootOnTheWinScreen(int storedCoins) {
    SettingsStore::Current().SetInt("Coins", storedCoins);
    Boot();
    ASSERT_TRUE(Tap("PlayButton"));
    WinAndShowTheWinScreen();
  }
  void WinAndShowTheWinScreen() {
    EventsManager::OnLevelWon();
    Run(UIManager::WIN_SCREEN_DELAY + 0.1f);
    ASSERT_EQ(ShownScreens(), "WinScreen");
  }
  std::vector<SceneObject*> FlyingCoins() const {
    std::vector<Coin*> coins;
    ui->screens[1]->GetComponentsInChildren(coins);
    std::vector<SceneObject*> out;
    for (auto* c : coins) out.push_back(c->gameObject);
    return out;
  }
  std::string CounterText() const {
    return scene.Find("CoinCounter")->GetComponent<CoinCollectionArea>()->coinsAmount->text;
  }
  // Runs frames until the collection is over; false if it never ends.
  bool RunCollection(int maxFrames = 600) {
    for (int i = 0; i < maxFrames && ui->collectingCoins; ++i) Frame();
    return !ui->collectingCoins;
  }
  FlowCounter flow;
};

struct CountWatcher {
  const CoinCollectionArea* area = nullptr;
  std::vector<std::string> seen;
  // Subscribed after the counter, so it sees the text each coin left behind.
  void Collected() { seen.push_back(area->coinsAmount->text); }
};
}  // namespace

TEST_F(CoinCollectionTest, EveryStandingMeeplePaysOneCoinStoredAtTheWinAndCountedOneByOneAfterNext) {
  const std::vector<glm::vec3> places = {{-2, 0, 4}, {0, 0, 2}, {3, 0, 6}};
  for (const auto& p : places) AddMeeple(p);
  BootOnTheWinScreen(5);
  EXPECT_EQ(Stored("Coins"), 8) << "the coins are the player's from the win on";
  EXPECT_TRUE(FlyingCoins().empty());
  EXPECT_EQ(CounterText(), "5") << "the counter waits for the coins to arrive";
  CountWatcher watcher;
  watcher.area = scene.Find("CoinCounter")->GetComponent<CoinCollectionArea>();
  EventsManager::CoinCollectedEvent.Subscribe(&watcher, &CountWatcher::Collected);

  ASSERT_TRUE(Tap("NextLevelButton"));
  const std::vector<SceneObject*> coins = FlyingCoins();
  ASSERT_EQ(coins.size(), 3u);
  // Each coin starts where its meeple is seen on the screen.
  for (std::size_t i = 0; i < coins.size(); ++i) {
    const glm::vec3 seen = Camera::Main()->WorldToScreenPoint(places[i]);
    const glm::vec2 start = coins[i]->GetComponent<UIRect>()->ScreenCenter();
    // One frame of flight has passed since the tap: at most 2000 px/s for 1/60 s.
    EXPECT_LT(glm::distance(start, glm::vec2(seen)), 2000.0f / 60 + 1) << "coin " << i;
  }
  ASSERT_TRUE(Tap("NextLevelButton"));  // a second tap while the coins fly
  EXPECT_EQ(FlyingCoins().size(), 3u);
  EXPECT_EQ(flow.afterWon, 0);

  ASSERT_TRUE(RunCollection());
  EventsManager::CoinCollectedEvent.Unsubscribe(&watcher, &CountWatcher::Collected);
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"6", "7", "8"}));
  EXPECT_EQ(Stored("Coins"), 8);
  EXPECT_EQ(flow.afterWon, 1);
  EXPECT_EQ(flow.nextLevel, 1);
  EXPECT_EQ(ShownScreens(), "StartScreen");
  EXPECT_EQ(ui->levelNumber->text, "LEVEL " + std::to_string(gm->LevelIndex()));
  EXPECT_EQ(CounterText(), "8") << "the next level's load shows the stored total";

  // A tap after the collection ended starts a new one.
  ASSERT_TRUE(Tap("PlayButton"));
  WinAndShowTheWinScreen();
  EXPECT_EQ(Stored("Coins"), 11);
  ASSERT_TRUE(Tap("NextLevelButton"));
  EXPECT_EQ(FlyingCoins().size(), 3u);
  ASSERT_TRUE(RunCollection());
  EXPECT_EQ(Stored("Coins"), 11);
}

TEST_F(CoinCollectionTest, WithNoMeepleTheCollectionEndsAtOnceAndLoadsTheNextLevel) {
  BootOnTheWinScreen(4);
  gm->SetLevelIndex(12);
  ui->BtnNextLevel();
  EXPECT_FALSE(ui->collectingCoins);
  EXPECT_EQ(flow.afterWon, 1);
  EXPECT_EQ(flow.nextLevel, 1);
  EXPECT_EQ(Stored("Coins"), 4);
  EXPECT_EQ(ShownScreens(), "StartScreen");
  EXPECT_EQ(ui->levelNumber->text, "LEVEL " + std::to_string(gm->LevelIndex()));
  EXPECT_NE(gm->LevelIndex(), 12);
}

TEST_F(CoinCollectionTest, ARestartDuringTheFlightDestroysTheCoinUncountedButNotUnpaid) {
  AddMeeple({0, 0, 2});
  BootOnTheWinScreen(2);
  ASSERT_TRUE(Tap("NextLevelButton"));
  ASSERT_EQ(FlyingCoins().size(), 1u);
  Frame();
  EventsManager::OnLevelRestart();
  EXPECT_TRUE(FlyingCoins().empty());
  EXPECT_EQ(CounterText(), "3") << "the rebuilt level shows the stored total";
  ASSERT_TRUE(RunCollection());
  EXPECT_EQ(Stored("Coins"), 3);
}

TEST_F(CoinCollectionTest, ACoinMadeOnTheCounterArrivesAtOnce) {
  SceneObject* icon = scene.Find("CoinIcon");
  Boot();
  ui->EnableScreen("WinScreen", true);
  // A meeple seen exactly where the counter's icon is.
  const glm::vec2 at = icon->GetComponent<UIRect>()->CanvasPosition();
  SceneObject* copy = scene.Instantiate(ui->coin, ui->screens[1].Get());
  copy->GetComponent<UIRect>()->SetCanvasPosition(at);
  copy->GetComponent<Coin>()->MoveToCollectionArea(ui->coinCollectionArea.Get());
  EXPECT_TRUE(copy->IsDestroyed());
  EXPECT_EQ(CounterText(), "1");
}

TEST_F(CoinCollectionTest, ACounterThatIsNotANumberIsNeverStoredOverTheTotal) {
  AddMeeple({0, 0, 2});
  BootOnTheWinScreen(5);
  auto* area = scene.Find("CoinCounter")->GetComponent<CoinCollectionArea>();
  area->coinsAmount->text = "5 coins";
  LogCapture capture;
  ASSERT_TRUE(Tap("NextLevelButton"));
  ASSERT_TRUE(RunCollection());
  EXPECT_EQ(capture.Count(LogLevel::ERROR, "Format error in CoinCollectionArea.IncreaseCoinAmount"), 1);
  EXPECT_EQ(Stored("Coins"), 6);
  EXPECT_EQ(area->coinsAmount->text, "6") << "the end of the collection shows the stored total again";
  for (const char* bad : {"", "-", "12a", "99999999999"}) {
    area->coinsAmount->text = bad;
    area->IncreaseCoinAmount();
    EXPECT_EQ(area->coinsAmount->text, bad);
  }
}

TEST_F(CoinCollectionTest, AFullCounterIsReportedOnceAndKeepsItsTotal) {
  for (int i = 0; i < 3; ++i) AddMeeple({static_cast<float>(i), 0, 2});
  BootOnTheWinScreen(INT_MAX);
  LogCapture capture;
  ASSERT_TRUE(Tap("NextLevelButton"));
  ASSERT_TRUE(RunCollection());
  EXPECT_EQ(capture.Count(LogLevel::ERROR, "the coin counter is full"), 1);
  EXPECT_EQ(Stored("Coins"), INT_MAX);
}

TEST_F(CoinCollectionTest, WithoutASecondScreenNoCoinIsMade) {
  SceneObject* meeple = AddMeeple({0, 0, 2});
  Boot();
  ui->screens.resize(1);
  LogCapture capture;
  EventsManagerExtension::OnCollectCoin(meeple);
  EXPECT_EQ(capture.Count(LogLevel::ERROR, "Index was out of range"), 1);
  EXPECT_TRUE(ui->coinsSpawned.empty());
}
