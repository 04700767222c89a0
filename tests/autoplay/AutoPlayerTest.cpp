// The autoplayer plays through taps alone: it finishes levels, reports them, gathers at least
// as many meeples with the best strategy as with the worst, and stops with a failure when a
// level cannot be finished.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "autoplay/AutoPlayer.h"
#include "levels/LevelLoader.h"
#include "levels/XMLLoader.h"
#include "platform/input/Input.h"
#include "platform/services/LocalAds.h"
#include "puzzle/Meeple.h"
#include "support/TestGame.h"
#include "ui/UIManager.h"

namespace {
// Runs frames until the game asks to stop; the number of frames run.
int Play(TestGame& t, int maxFrames = 200000) {
  int frames = 0;
  while (frames < maxFrames && t.GetGame().Frame(TestGame::FRAME)) ++frames;
  return frames;
}

std::vector<LevelReport> PlayShipped(Strategy strategy, int levels) {
  TestGame t({}, 7, 1080, 1920, false);
  AutoPlayer::Options options;
  options.levels = levels;
  options.strategy = strategy;
  AutoPlayer player(t.GetGame(), options);
  Play(t);
  EXPECT_TRUE(player.Finished()) << player.Failure();
  EXPECT_EQ(t.GetGame().ExitCode(), 0);
  return player.Reports();
}
}  // namespace

TEST(AutoPlayer, PlaysLevelsByTapsAndReportsEach) {
  const auto reports = PlayShipped(Strategy::BEST, 3);
  ASSERT_EQ(reports.size(), 3u);
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const LevelReport& r = reports[i];
    EXPECT_EQ(r.level, static_cast<int>(i) + 1);
    EXPECT_GT(r.startingMeeples, 0);
    EXPECT_GE(r.spawnedMeeples, 0);
    EXPECT_GE(r.taps, 2) << "two taps a move, and the screens' own";
    EXPECT_GT(r.gameSeconds, 0.5);
    EXPECT_LT(r.gameSeconds, 300.0);
  }
  // The shipped document was the one played.
  XMLLoader::LoadLevelsXML("levels");
  EXPECT_EQ(reports[0].enemies, XMLLoader::ReturnEnemyNumbers(1));
}

TEST(AutoPlayer, GathersAtLeastAsManyMeeplesWithTheBestStrategyAsWithTheWorst) {
  const auto best = PlayShipped(Strategy::BEST, 3);
  const auto worst = PlayShipped(Strategy::WORST, 3);
  ASSERT_EQ(best.size(), worst.size());
  int bestTotal = 0, worstTotal = 0;
  for (std::size_t i = 0; i < best.size(); ++i) {
    EXPECT_EQ(best[i].startingMeeples, worst[i].startingMeeples);
    bestTotal += best[i].startingMeeples + best[i].spawnedMeeples;
    worstTotal += worst[i].startingMeeples + worst[i].spawnedMeeples;
  }
  EXPECT_GT(bestTotal, worstTotal) << "the shipped levels give a real choice";
}

TEST(AutoPlayer, GathersWhatThePlanPromised) {
  // Two colours of two, four tubes with distinct modifiers: the best choice is +3 and +2.
  LevelShape shape;
  shape.active = 4;
  shape.empty = 2;
  shape.perColor = 2;
  shape.modifiers = "+3,+2,+1,x1";
  TestGame t(LevelDocument({shape}), 14, 1080, 1920, false);
  AutoPlayer::Options options;
  AutoPlayer player(t.GetGame(), options);
  Play(t);
  ASSERT_TRUE(player.Finished()) << player.Failure();
  ASSERT_EQ(player.Reports().size(), 1u);
  EXPECT_EQ(player.Reports()[0].startingMeeples, 4);
  EXPECT_EQ(player.Reports()[0].spawnedMeeples, 2 * 3 + 2 * 2);
  // Fourteen gathered against the eight enemies: won, with six meeples left standing.
  EXPECT_EQ(player.Reports()[0].ToJsonLine().find("\"level\":1,\"result\":\"win\",\"starting_meeples\":4"), 1u);
  EXPECT_EQ(player.Reports()[0].survivors, 14 - 8);
}

TEST(AutoPlayer, EveryTapGoesThroughThePressHookTheAdvertsCloseAndPlayToo) {
  // The browser test turns the hook's taps into real touches: a press that skips the hook
  // would be a tap no finger made. An advert is up over the start screen when the player starts.
  TestGame t({}, 3, 1080, 1920, false);
  std::vector<glm::vec2> hooked;
  AutoPlayer::Options options;
  options.thinkSeconds = 1.5f;  // longer than the ads service takes to be ready
  options.press = [&hooked](glm::vec2 p) {
    hooked.push_back(p);
    Input::QueuePress(p);
  };
  const unsigned long pressesBefore = Input::PressCount();
  AutoPlayer player(t.GetGame(), options);
  ASSERT_TRUE(t.RunUntil([] { return AdsService::Current().IsReady(); }, 80));
  ASSERT_TRUE(hooked.empty());
  AdsService::Current().Show("Interstitial");
  auto& ads = static_cast<LocalAds&>(AdsService::Current());
  ASSERT_TRUE(ads.IsShowingCard());
  Play(t);
  ASSERT_TRUE(player.Finished()) << player.Failure();
  EXPECT_FALSE(ads.IsShowingCard());
  EXPECT_EQ(Input::PressCount() - pressesBefore, hooked.size()) << "every press the game saw came through the hook";
}

TEST(AutoPlayer, WaitsWhileThePersonHasTheSettingsOpenOverTheTubes) {
  // On the phone page the built-in player only points; the person may open the settings over the
  // level. That is no failure of the game: a player that quit there stopped the page's frames.
  TestGame t({}, 4, 1080, 1920, false);
  AutoPlayer player(t.GetGame(), {});
  Scene& scene = t.GetGame().GetScene();
  ASSERT_TRUE(t.RunUntil([&] { return scene.Find("GameScreen")->ActiveInHierarchy(); }, 600));
  auto* ui = t.GetGame().Refs().canvas->GetComponent<UIManager>();
  ui->BtnSettings();
  ASSERT_TRUE(scene.Find("SettingsScreen")->ActiveInHierarchy());
  for (int i = 0; i < 600; ++i) ASSERT_TRUE(t.GetGame().Frame(TestGame::FRAME)) << player.Failure();
  EXPECT_FALSE(player.Failed()) << player.Failure();
  ui->BtnSettings();
  Play(t);
  EXPECT_TRUE(player.Finished()) << player.Failure();
}

TEST(AutoPlayer, StopsWithAFailureWhenALevelCannotBeSorted) {
  // Two full tubes and no free place: no tap can ever move a meeple anywhere.
  LevelShape shape;
  shape.active = 2;
  shape.empty = 0;
  shape.perColor = 2;
  shape.modifiers = "+1,+1";
  TestGame t(LevelDocument({shape}), 1, 1080, 1920, false);
  AutoPlayer player(t.GetGame(), {});
  testing::internal::CaptureStderr();
  Play(t, 1000);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(player.Failed());
  EXPECT_EQ(t.GetGame().ExitCode(), 1);
  EXPECT_NE(err.find("level 1 cannot be sorted"), std::string::npos) << err;
}

TEST(AutoPlayer, GivesUpOnALevelThatTakesTooLong) {
  TestGame t({}, 2, 1080, 1920, false);
  AutoPlayer::Options options;
  options.levelTimeLimit = 0.5f;
  AutoPlayer player(t.GetGame(), options);
  testing::internal::CaptureStderr();
  Play(t, 1000);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(player.Failed());
  EXPECT_EQ(t.GetGame().ExitCode(), 1);
  EXPECT_NE(err.find("did not finish"), std::string::npos) << err;
}

TEST(AutoPlayer, TheCommandLineWritesOneJsonLinePerLevel) {
  const char* binary = std::getenv("MM_BINARY");
  if (!binary) GTEST_SKIP() << "MM_BINARY is not set (run through ctest)";
  const std::string dir = testing::TempDir() + "mm-autoplay-" + std::to_string(::getpid());
  const std::string report = dir + "/report.jsonl";
  std::system(("mkdir -p '" + dir + "'").c_str());
  const std::string command = std::string("'") + binary + "' --headless --autoplay 2 --seed 7 --data-dir '" + dir +
                              "' --report '" + report + "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(report);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  for (const char* field : {"\"level\":", "\"result\":", "\"starting_meeples\":", "\"spawned_meeples\":",
                            "\"enemies\":", "\"survivors\":", "\"taps\":", "\"moves\":", "\"game_seconds\":", "\"coins_total\":",
                            "\"stored_level\":"})
    EXPECT_NE(lines[0].find(field), std::string::npos) << field;
  EXPECT_EQ(lines[1].rfind("{\"level\":2,", 0), 0u);

  const std::string unwritable = std::string("'") + binary + "' --headless --autoplay 1 --data-dir '" + dir +
                                 "' --report '" + dir + "/missing/dir/report' 2>/dev/null";
  EXPECT_EQ(WEXITSTATUS(std::system(unwritable.c_str())), 1);
  std::system(("rm -rf '" + dir + "'").c_str());
}
