// The battle inside the whole game: the counts across a restart, and the outcome of every level
// as the autoplayer reports it, in process and from the executable.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "autoplay/AutoPlayer.h"
#include "battle/ScoreManager.h"
#include "content/Game.h"
#include "core/EventsManagerExtension.h"
#include "platform/Callback.h"
#include "platform/Random.h"
#include "platform/resources/Resources.h"
#include "platform/routine/Time.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UILabel.h"

namespace {
SceneOptions NoAds() {
  SceneOptions options;
  options.showAds = false;
  return options;
}
// A fixed step makes game time depend on the number of frames, not on the speed of the machine.
constexpr float FRAME = 1.0f / 60.0f;

// Three tubes, one of them empty, two colours of three: six starting meeples. Sorting into the
// two "+1" tubes gathers 12 meeples against 16 enemies; sorting into the "x5" tube gathers 21.
const char* LOST_BY_THE_WORST_CHOICE =
    "<root><levels><level id=\"1\" places_quantity=\"3\" places_empty=\"1\" places_full=\"2\" places_meeples=\"3\" "
    "meeples_colors=\"E63946,F4A261\" modifiers=\"+1,+1,x5\" enemies_meeples=\"16\" enemies_color=\"D62828\" "
    "player_color=\"2A9D8F\" sky_color=\"8ECAE6\"/></levels></root>";

struct Starts {
  int registered = 0;
  void Count(Meeple*) { ++registered; }
};

struct Finishes {
  int raised = 0;
  void Count() { ++raised; }
};

class BattleGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time scale and the current settings store are process-wide, so both are reset before
    // each test.
    Time::SetTimeScale(1);
    SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
  }
  // An override outlasts the test that set it; left in place, it would feed the losing level to
  // later tests in the same process.
  void TearDown() override { Resources::ClearOverrides(); }

  // Plays `levels` levels with the autoplayer and returns its reports.
  // `inspect` looks at the game once the autoplayer is done.
  static std::vector<LevelReport> Play(int levels, Strategy strategy, unsigned seed, int* finishes = nullptr,
                                       const Callback<void(Game&)>& inspect = {}) {
    // The seed and the empty store are set before the game is built, so repeated calls start from
    // the same state. Without the new store, a second call would find the progress of the first.
    Random::Seed(seed);
    SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
    Game game(NoAds());
    AutoPlayer::Options options;
    options.levels = levels;
    options.strategy = strategy;
    options.thinkSeconds = 0.0f;
    AutoPlayer player(game, options);
    Finishes counted;
    // The event outlives this function and is handed the address of a local, so the matching
    // Unsubscribe must come before `counted` goes out of scope.
    EventsManagerExtension::FinishEvent.Subscribe(&counted, &Finishes::Count);
    // The condition itself runs the frame. The limit is 36,000 frames, ten minutes of game time,
    // so a player that never stops ends in the failed expectation below instead of a hang.
    for (int frame = 0; frame < 60 * 60 * 10 && game.Frame(FRAME); ++frame) {
    }
    EventsManagerExtension::FinishEvent.Unsubscribe(&counted, &Finishes::Count);
    if (finishes) *finishes = counted.raised;
    EXPECT_TRUE(player.Finished()) << player.Failure();
    // The game is destroyed on return, so `inspect` must copy whatever it wants to keep.
    if (inspect) inspect(game);
    return player.Reports();
  }
};
}  // namespace

TEST_F(BattleGameTest, ARestartLeavesTheRebuiltLevelsMeepleCount) {
  Game game(NoAds());
  game.Frame(FRAME);  // the first frame builds the stored level
  auto* score = game.GetScene().Find("ScoreManager")->GetComponent<ScoreManager>();
  // A count above zero before the restart is what gives the later comparison its force: a count
  // that was never cleared would then exceed the new registrations.
  ASSERT_GT(score->MeepleNumber(), 0);
  Starts starts;
  EventsManagerExtension::RegisterStartingMeepleEvent.Subscribe(&starts, &Starts::Count);
  // The counter is subscribed only around this call, so it sees just the registrations raised
  // while the restart runs. If six meeples stood before and six register again, the count must be
  // 6, not 12.
  EventsManager::OnLevelRestart();
  EventsManagerExtension::RegisterStartingMeepleEvent.Unsubscribe(&starts, &Starts::Count);
  EXPECT_EQ(score->MeepleNumber(), starts.registered);
  EXPECT_GT(score->MeepleNumber(), 0);
  EXPECT_EQ(score->playerTracker, 0);
}

TEST_F(BattleGameTest, EveryLevelIsWonExactlyWhenTheGatheredMeeplesMatchTheEnemies) {
  for (Strategy strategy : {Strategy::BEST, Strategy::WORST}) {
    int finishes = 0;
    const auto reports = Play(5, strategy, 5, &finishes);
    ASSERT_EQ(reports.size(), 5u);
    // One finish per level, raised by the arrival that completed the counts.
    EXPECT_EQ(finishes, 5);
    for (const LevelReport& r : reports) {
      const int gathered = r.startingMeeples + r.spawnedMeeples;
      // The result is optional; this stops the test before an empty one is dereferenced.
      ASSERT_TRUE(r.result.has_value()) << "level " << r.level;
      // A tie is a win: 16 gathered against 16 enemies wins with no survivors.
      EXPECT_EQ(*r.result, gathered >= r.enemies ? "win" : "lose") << "level " << r.level;
      ASSERT_TRUE(r.survivors.has_value());
      // Survivors belong to whichever side is left, hence the absolute value: 12 against 16 leaves
      // 4, and 21 against 16 leaves 5.
      EXPECT_EQ(*r.survivors, std::abs(gathered - r.enemies)) << "level " << r.level;
    }
  }
}

TEST_F(BattleGameTest, TheWorstChoiceLosesALevelThatTheBestWins) {
  // The override must be in place before Play builds its game, and it serves both calls below.
  Resources::Override("levels", LOST_BY_THE_WORST_CHOICE);
  const auto worst = Play(1, Strategy::WORST, 3);
  ASSERT_EQ(worst.size(), 1u);
  EXPECT_EQ(worst[0].result, "lose");
  // Each "+1" tube turns its three meeples into 3 * 2 = 6, so two of them gather 12.
  EXPECT_EQ(worst[0].survivors, 16 - 12);
  const auto best = Play(1, Strategy::BEST, 3);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].result, "win");
  // The "x5" tube gives 3 * 5 = 15 and a "+1" tube 6, together 21.
  EXPECT_EQ(best[0].survivors, 21 - 16);
}

TEST_F(BattleGameTest, TheLoseScreenSaysByHowManyTheCrowdFellShortAndWhichTubeBringsMore) {
  Resources::Override("levels", LOST_BY_THE_WORST_CHOICE);
  // The autoplayer taps TRY AGAIN once the lose screen is up; the lines stay written on it.
  std::string shortfall, tip;
  Play(1, Strategy::WORST, 3, nullptr, [&](Game& game) {
    // Both the label's name and its parent must match before the text is copied. A label that
    // isn't found leaves its string empty, which fails the comparisons below.
    for (auto [name, out] : {std::pair{"LoseShortfall", &shortfall}, std::pair{"LoseTip", &tip}})
      if (SceneObject* o = game.GetScene().Find(name); o && o->Parent() && o->Parent()->name == "LoseScreen")
        *out = o->GetComponent<UILabel>()->text;
  });
  EXPECT_EQ(shortfall, "Your crowd was 4 short (12 against 16)");
  EXPECT_EQ(tip, "Tip: the x5 tube sends 15, the +1 you filled sent 6");
}

TEST_F(BattleGameTest, TheExecutablesReportCarriesTheLoss) {
  const char* bin = std::getenv("MM_BINARY");
  if (!bin) GTEST_SKIP() << "MM_BINARY is not set (run through ctest)";
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("mm-battle-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the document is completely
  // written before the executable reads it.
  std::ofstream(dir / "levels.xml") << LOST_BY_THE_WORST_CHOICE;
  // `Resources::Override` reaches only this process, so the executable gets the same level as a
  // file through `--levels`.
  const std::string cmd = "timeout 60 '" + std::string(bin) + "' --headless --levels '" + (dir / "levels.xml").string() +
                          "' --data-dir '" + (dir / "data").string() + "' --autoplay 1 --strategy worst --seed 2 --report '" +
                          (dir / "report.jsonl").string() + "' 2> '" + (dir / "err").string() + "'";
  const int status = std::system(cmd.c_str());
  std::stringstream report;
  report << std::ifstream(dir / "report.jsonl").rdbuf();
  // The report is already in memory, so the directory can go before the assertions, and a failing
  // one leaves nothing behind.
  fs::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status));
  // A lost level still exits with 0; the loss shows only in the report.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(report.str().find("\"result\":\"lose\""), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("\"enemies\":16,\"survivors\":4"), std::string::npos) << report.str();
}
