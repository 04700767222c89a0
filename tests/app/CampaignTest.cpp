// The shipped campaign through the real executable: the level checker passes it and names the
// level and the rule in documents that break one, and the built-in player wins its first levels.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/LevelRules.h"
#include "levels/XMLLoader.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;

namespace {
struct Result {
  int exitCode;
  std::string out, err;
};

class CampaignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("MM_BINARY");
    if (!bin) GTEST_SKIP() << "MM_BINARY is not set (run through ctest)";
    binary = bin;
    dir = fs::temp_directory_path() / ("mm-campaign-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  // The whole campaign is checked in well under a minute; the limit only stops a hang.
  Result Run(const std::string& args, int limitSeconds = 300) {
    const std::string cmd = "timeout " + std::to_string(limitSeconds) + " '" + binary + "' " + args + " > '" +
                            (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir / "out"), Slurp(dir / "err")};
  }
  std::string Write(const std::string& text) {
    const fs::path path = dir / "levels.xml";
    std::ofstream(path) << text;
    return path.string();
  }
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string binary;
  fs::path dir;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// A level any choice wins: two colours, a spare tube, a small crowd; colours any eyesight tells
// apart.
LevelShape Easy(int id) {
  LevelShape l;
  l.id = id;
  l.enemies = 5;
  l.colors = "FF8844,6666FF";
  l.skyColor = "88DDEE";
  l.playerColor = "55AAFF";
  l.enemyColor = "FF2266";
  return l;
}
}  // namespace

TEST_F(CampaignTest, TheShippedCampaignPassesTheChecker) {
  const Result r = Run("--check-levels");
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("60 levels, 12000 arrangements proven sortable, 0 broken rules"), std::string::npos) << r.out;
}

// Coins are one per meeple left standing: what the best choice of tubes gathers less the enemies.
// Every fifth level is a peak and the one after it a breather; the peak's least pay (the weakest
// draw) is at least the breather's most (the strongest draw), and at least the price of a hint.
TEST(CampaignPay, EveryPeakPaysAtLeastWhatTheBreatherAfterItPays) {
  XMLLoader::LoadLevelsXML("levels");
  ASSERT_TRUE(XMLLoader::Loaded());
  // What the best choice gathers from the weakest draw (the tubes take the pool's weakest
  // modifiers) or from the strongest: the colours' tubes take the strongest drawn.
  auto bestGathered = [](int level, bool strongestDraw) {
    std::vector<int> extras;
    for (const auto& m : XMLLoader::ReturnModifiers(level)) {
      int extra = 0;
      EXPECT_TRUE(ParseModifier(m, extra)) << m;
      extras.push_back(std::max(0, extra));
    }
    std::sort(extras.begin(), extras.end());
    const auto tubes = static_cast<std::size_t>(XMLLoader::ReturnActiveTubes(level));
    const std::size_t colours = XMLLoader::ReturnColorsInLevel(level).size(), drawn = std::min(tubes, extras.size());
    const std::size_t end = strongestDraw ? extras.size() : drawn;
    int total = 0;
    for (std::size_t i = end - std::min(colours, drawn); i < end; ++i)
      total += XMLLoader::ReturnMeeplesPerColor(level) * (1 + extras[i]);
    return total;
  };
  constexpr int HINT_PRICE = 3;
  const int levels = XMLLoader::ReturnNumberOfLevels();
  ASSERT_EQ(levels, 60);
  for (int peak = 5; peak + 1 <= levels; peak += 5) {
    const int peakLeast = bestGathered(peak, false) - XMLLoader::ReturnEnemyNumbers(peak);
    const int breatherMost = bestGathered(peak + 1, true) - XMLLoader::ReturnEnemyNumbers(peak + 1);
    EXPECT_GE(peakLeast, HINT_PRICE) << "level " << peak;
    EXPECT_GE(peakLeast, breatherMost) << "level " << peak << " pays as little as " << peakLeast << ", level "
                                       << peak + 1 << " up to " << breatherMost;
  }
}

TEST_F(CampaignTest, TheCheckerNamesTheLevelAndTheRuleThatIsBroken) {
  struct Case {
    const char* what;
    std::vector<LevelShape> levels;
    const char* expected;
  };
  LevelShape full = Easy(1);
  full.active = 2;
  full.empty = 0;
  full.modifiers = "+1,+1";
  LevelShape unfair = Easy(1);
  unfair.enemies = 16;  // the best choice gathers 3 x (2 + 3) = 15
  LevelShape unfairDraw = Easy(1);
  unfairDraw.modifiers = "+1,+1,+5,+5";  // drawing +1, +1 and +5 gives the best choice 3 x (2 + 6)
  unfairDraw.enemies = 25;
  LevelShape crowded = Easy(1);
  crowded.perColor = 8;
  crowded.modifiers = "+40,+40,+40";
  LevelShape badCount = Easy(2);
  badCount.enemies = -1;
  // Yellow and green: far apart for normal vision, one colour for protan vision.
  LevelShape yellowGreen = Easy(1);
  yellowGreen.colors = "FFBE0B,8AC926";
  LevelShape closeEnemy = Easy(1);
  closeEnemy.enemyColor = "FF8855";
  LevelShape dragging = Easy(1);  // four colours of eight: about 70 moves
  dragging.active = 6;
  dragging.empty = 2;
  dragging.perColor = 8;
  dragging.colors = "6666FF,FFEE11,771155,119988";
  dragging.modifiers = "+1,+1,+1,+1,+1,+1";
  dragging.enemies = 20;
  std::vector<LevelShape> worstWins;
  for (int id = 1; id <= 6; ++id) worstWins.push_back(Easy(id));

  const Case cases[] = {
      {"a full board", {full}, "level 1: Document: the board is full"},
      {"enemies above the best", {unfair}, "level 1: Fair: when the weakest modifiers are drawn, the best choice of tubes gathers 15 meeples, fewer than the 16 enemies"},
      {"a weak draw that loses", {unfairDraw}, "level 1: Fair: when the weakest modifiers are drawn, the best choice of tubes gathers 24 meeples"},
      {"too many figures", {crowded}, "level 1: Document: up to 656 meeples and 5 enemies meet in the clash, more than the 600 figures"},
      {"a level that drags", {dragging}, "moves in the solver's plan, more than the 60 a level may take"},
      {"a document rule", {Easy(1), badCount}, "level 2: Document: enemies_meeples must be at least 0, not -1"},
      {"meeples protan vision merges", {yellowGreen}, "level 1: Colours: meeples FFBE0B and meeples 8AC926 are 1.4 apart for protan vision, less than 10"},
      {"enemies like the meeples", {closeEnemy}, "level 1: Colours: meeples FF8844 and enemies FF8855 are 0."},
      {"careless play wins", worstWins, "level 6: Fair: the worst choice of tubes can win on 1 of the 1 levels after the first 5"},
  };
  for (const auto& c : cases) {
    const Result r = Run("--check-levels --levels '" + Write(LevelDocument(c.levels)) + "'");
    EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.what << "\n" << r.out << r.err;
    // One broken rule, and only where it is.
    EXPECT_NE(r.out.find(", 1 broken rule;"), std::string::npos) << c.what << "\n" << r.out;
  }
}

TEST_F(CampaignTest, TheCheckerRefusesADocumentItCannotRead) {
  const Result r = Run("--check-levels --levels '" + Write("<root><levels><level id='1'>") + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("not well-formed"), std::string::npos) << r.err;
}

TEST_F(CampaignTest, TheBestPlayerWinsTheFirstLevelsInARow) {
  constexpr int LEVELS = 10;
  const Result r = Run("--headless --no-ads --data-dir '" + dir.string() + "' --autoplay " + std::to_string(LEVELS) +
                       " --strategy best --report -");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(LEVELS)) << r.out;
  for (int i = 0; i < LEVELS; ++i) {
    EXPECT_NE(lines[i].find("\"level\":" + std::to_string(i + 1) + ","), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find("\"result\":\"win\""), std::string::npos) << lines[i];
  }
  EXPECT_NE(lines.back().find("\"stored_level\":" + std::to_string(LEVELS + 1)), std::string::npos) << lines.back();
}
