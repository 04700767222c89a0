// No dead ends: in the real game, whatever a player taps on whichever screen, a level that can be
// played and won follows, and what a won level pays is never lost, not even to a kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/Solver.h"
#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "levels/LevelLoader.h"
#include "levels/LevelRules.h"
#include "platform/services/Ads.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UIInput.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"
#include "support/TestGame.h"
#include "ui/UIManager.h"

namespace {
// Two colours of three in three tubes, one empty: sorting into the "x5" tube gathers 21 meeples
// against 16 enemies and wins; sorting into the two "+1" tubes gathers 12 and loses.
std::string Levels() {
  std::vector<LevelShape> levels;
  for (int id = 1; id <= 3; ++id) {
    LevelShape l;
    l.id = id;
    l.modifiers = "+1,+1,x5";
    l.enemies = 16;
    levels.push_back(l);
  }
  return LevelDocument(levels);
}

// What the player has been paid and how the levels ended, from the bus.
struct Outcomes {
  LevelLoader* loader = nullptr;
  int finishes = 0, wins = 0, losses = 0;
  int coinsPaid = 0;  // one coin for every meeple standing at a win
  void Finish() { ++finishes; }
  void Won() {
    ++wins;
    coinsPaid += static_cast<int>(loader->PlayerMeeplesCreated().size());
  }
  void Lost() { ++losses; }
};

class GoingOnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdsService::SetCurrent(nullptr);  // no advert of an earlier game over this one's screens
    t = std::make_unique<TestGame>(Levels(), 11, 1080, 1920, false);
    outcomes.loader = &t->Loader();
    EventsManagerExtension::FinishEvent.Subscribe(&outcomes, &Outcomes::Finish);
    EventsManager::LevelWonEvent.Subscribe(&outcomes, &Outcomes::Won);
    EventsManager::LevelLostEvent.Subscribe(&outcomes, &Outcomes::Lost);
  }
  void TearDown() override {
    EventsManagerExtension::FinishEvent.Unsubscribe(&outcomes, &Outcomes::Finish);
    EventsManager::LevelWonEvent.Unsubscribe(&outcomes, &Outcomes::Won);
    EventsManager::LevelLostEvent.Unsubscribe(&outcomes, &Outcomes::Lost);
    t.reset();
    AdsService::SetCurrent(nullptr);
  }

  UIManager& Screens() { return *t->GetGame().Refs().canvas->GetComponent<UIManager>(); }
  bool Shown(const std::string& screen) {
    for (const auto& s : Screens().screens)
      if (s && s->name == screen && s->ActiveSelf()) return true;
    return false;
  }
  bool Tappable(const std::string& control) {
    SceneObject* o = UIInput::FindControl(t->GetScene(), control);
    return o && UIInput::IsTappable(*o);
  }
  int Stored(const char* key) { return SettingsStore::Current().GetInt(key, -1); }

  // Sorts the level in play by taps on its tubes, into the tubes the strategy chooses; false if
  // the board cannot be read, solved or played.
  bool SortByTaps(Strategy strategy) {
    if (!t->RunUntil([&] { return t->Settled(); })) return false;
    const std::vector<Tube*> tubes = t->ActiveTubes();
    Board board;
    board.capacity = t->Loader().meeplesPerColor;
    std::vector<Color> palette;
    for (Tube* tube : tubes) {
      std::vector<int> colours;
      if (!tube->IsRaised())
        for (SceneObject* o : tube->MeeplesInTube()) {
          const Color c = o->GetComponent<Meeple>()->TeamColor();
          auto known = std::find_if(palette.begin(), palette.end(), [&](const Color& p) { return ColorEquals(p, c); });
          if (known == palette.end()) known = palette.insert(palette.end(), c);
          colours.push_back(static_cast<int>(known - palette.begin()));
        }
      int extra = 0;
      if (!ParseModifier(tube->modifier, extra)) extra = 0;
      board.tubes.push_back(colours);
      board.extraMeeples.push_back(extra);
      board.raised.push_back(tube->IsRaised());
    }
    SolverOptions options;
    options.strategy = strategy;
    const Plan plan = Solver::Solve(board, options);
    if (!plan.solved || plan.moves.empty()) return false;
    for (const Move& m : plan.moves)
      if (!t->PlayMove(tubes[static_cast<std::size_t>(m.from)], tubes[static_cast<std::size_t>(m.to)])) return false;
    return true;
  }

  // Brings the game to the named moment from the start screen, by taps.
  void Reach(const std::string& moment) {
    t->Frames(1);
    ASSERT_TRUE(Shown("StartScreen"));
    if (moment == "start") return;
    ASSERT_TRUE(t->PressControl("PlayButton"));
    if (moment == "game") return;
    const bool losing = moment == "lose";
    ASSERT_TRUE(SortByTaps(losing ? Strategy::WORST : Strategy::BEST)) << moment;
    ASSERT_TRUE(t->RunUntil([&] { return outcomes.finishes > 0; }, 3000)) << moment;
    if (moment == "clash") return;
    if (losing) {
      ASSERT_TRUE(t->RunUntil([&] { return Shown("LoseScreen"); }, 3000));
      return;
    }
    ASSERT_TRUE(t->RunUntil([&] { return outcomes.wins > 0; }, 3000)) << moment;
    if (moment == "win delay") return;
    ASSERT_TRUE(t->RunUntil([&] { return Shown("WinScreen"); }, 120));
    if (moment == "win") return;
    ASSERT_EQ(moment, "flight");
    ASSERT_TRUE(t->PressControl("NextLevelButton"));
    ASSERT_FALSE(Screens().coinsSpawned.empty()) << "the coins are in the air";
  }

  // Goes on as a player would, with the screens' own controls, until a level has been won by
  // taps and its NEXT has built the level after it.
  void GoOnToAWin() {
    const int winsBefore = outcomes.wins;
    for (int step = 0; step < 12; ++step) {
      // Let what is under way finish: a win screen's pause, a coin flight, a clash.
      t->Frames(90);
      if (Tappable("SettingsCloseButton")) {
        ASSERT_TRUE(t->PressControl("SettingsCloseButton"));
      } else if (Tappable("NextLevelButton")) {
        ASSERT_TRUE(t->PressControl("NextLevelButton"));
        ASSERT_TRUE(t->RunUntil([&] { return !Screens().collectingCoins; }, 600)) << "the collection never ends";
        if (outcomes.wins > winsBefore) return;
      } else if (Tappable("RestartButton")) {
        ASSERT_TRUE(t->PressControl("RestartButton"));
      } else if (Tappable("PlayButton")) {
        ASSERT_TRUE(t->PressControl("PlayButton"));
      } else if (outcomes.finishes > outcomes.wins + outcomes.losses) {
        continue;  // the clash is still being played out
      } else if (Shown("GameScreen")) {
        ASSERT_TRUE(SortByTaps(Strategy::BEST)) << "the level in play cannot be played";
        ASSERT_TRUE(t->RunUntil([&] { return Shown("WinScreen"); }, 3000)) << "the level in play is never won";
      } else {
        FAIL() << "stuck: nothing to tap";
      }
    }
    FAIL() << "no level was won";
  }

  std::unique_ptr<TestGame> t;
  Outcomes outcomes;
};

struct TapCase {
  const char* moment;
  std::vector<const char*> taps;
};
void PrintTo(const TapCase& c, std::ostream* out) {
  *out << c.moment << ":";
  for (const char* tap : c.taps) *out << " " << tap;
}

class AnyTapsTest : public GoingOnTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(AnyTapsTest, LeaveALevelThatCanBePlayedAndWon) {
  const TapCase& c = GetParam();
  Reach(c.moment);
  ASSERT_FALSE(HasFatalFailure());
  for (const char* tap : c.taps) ASSERT_TRUE(t->PressControl(tap)) << tap << " cannot be tapped";
  GoOnToAWin();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Stored("Level"), GameManager::Singleton->LevelIndex()) << "the stored level is the one built after the last win";
  EXPECT_EQ(Stored("Coins"), outcomes.coinsPaid) << "every won level's coins are paid";
  EXPECT_TRUE(Shown("StartScreen"));
  EXPECT_TRUE(Tappable("PlayButton"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, AnyTapsTest,
    ::testing::Values(
        TapCase{"start", {"SettingsButton", "HomeButton", "PlayButton"}},
        TapCase{"game", {"SettingsButton", "HomeButton", "PlayButton"}},
        TapCase{"clash", {"SettingsButton", "HomeButton", "PlayButton"}},
        TapCase{"win delay", {"SettingsButton", "HomeButton", "PlayButton"}},
        TapCase{"win", {"SettingsButton", "HomeButton", "PlayButton"}},
        TapCase{"win", {"SettingsButton", "HomeButton"}},
        TapCase{"win", {"SettingsButton", "SettingsCloseButton", "NextLevelButton", "NextLevelButton"}},
        TapCase{"flight", {"SettingsButton", "HomeButton", "PlayButton"}},
        TapCase{"flight", {"SettingsButton", "VibrationToggle", "SettingsButton"}},
        TapCase{"lose", {"SettingsButton", "HomeButton", "PlayButton"}},
        TapCase{"lose", {"SettingsButton", "SoundToggle", "SettingsCloseButton", "RestartButton", "PlayButton"}},
        TapCase{"lose", {"RestartButton", "PlayButton"}}));

// Stands in for the disk: what a game started again would read after a kill at each write.
class RecordingStore : public MemorySettingsStore {
 public:
  std::vector<std::pair<int, int>> written;  // (Level, Coins) after every write
 protected:
  void Persist() override { written.emplace_back(GetInt("Level", 1), GetInt("Coins", 0)); }
};

TEST_F(GoingOnTest, AWonLevelAndItsCoinsReachTheStoreInOneWriteAtTheWin) {
  auto store = std::make_unique<RecordingStore>();
  RecordingStore& disk = *store;
  SettingsStore::SetCurrent(std::move(store));
  Reach("win delay");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GT(outcomes.coinsPaid, 0);
  ASSERT_FALSE(disk.written.empty());
  EXPECT_EQ(disk.written.back(), std::pair(2, outcomes.coinsPaid)) << "both are stored at the win";
  ASSERT_TRUE(t->RunUntil([&] { return Shown("WinScreen"); }, 120));
  ASSERT_TRUE(t->PressControl("NextLevelButton"));
  ASSERT_TRUE(t->RunUntil([&] { return !Screens().collectingCoins; }, 600));
  // A kill after any write keeps the won level with its coins, or neither.
  for (const auto& [level, coins] : disk.written)
    EXPECT_TRUE((level == 1 && coins == 0) || (level == 2 && coins == outcomes.coinsPaid))
        << "level " << level << " stored with " << coins << " coins";
}
}  // namespace
