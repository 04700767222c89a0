// The whole loop through the executable: progress and coins carried into a second run, and the
// analytics log written in the order a level is played.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A file that can't be opened gives an empty vector, so a missing report fails the callers' size
// checks rather than throwing here.
std::vector<std::string> Lines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns the integer written straight after the quoted key, so `"level":3` gives 3 for `level`. A
// missing key, a quoted value or a space after the colon gives -1, the same as a stored -1. The
// key goes into the pattern unescaped.
int Field(const std::string& json, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(json, m, std::regex("\"" + key + "\":(-?[0-9]+)"))) return -1;
  return std::stoi(m[1]);
}

class WholeLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("MM_BINARY");
    if (!bin) GTEST_SKIP() << "MM_BINARY is not set (run through ctest)";
    binary = bin;
    dir = fs::temp_directory_path() / ("mm-loop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp, when `dir` is still empty.
    if (!dir.empty()) fs::remove_all(dir);
  }
  // Each call starts a new process on the same data directory, so whatever one run hands to the
  // next must pass through the disk.
  std::vector<std::string> Play(int levels, const std::string& name) {
    const fs::path report = dir / name;
    const std::string cmd = "timeout 120 '" + binary + "' --headless --seed 3 --autoplay " + std::to_string(levels) +
                            " --data-dir '" + (dir / "data").string() + "' --report '" + report.string() +
                            "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    // A run cut off by `timeout` exits non-zero and fails here. ASSERT can't be used in a function
    // that returns a value.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    return Lines(report);
  }
  std::string binary;
  fs::path dir;
};
}  // namespace

TEST_F(WholeLoopTest, ASecondRunStartsAtTheStoredLevelWithTheStoredCoins) {
  const auto first = Play(2, "first.jsonl");
  ASSERT_EQ(first.size(), 2u);
  const int coins = Field(first[1], "coins_total");
  EXPECT_GT(coins, Field(first[0], "coins_total"));
  EXPECT_EQ(Field(first[1], "stored_level"), 3);

  const auto second = Play(1, "second.jsonl");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(Field(second[0], "level"), 3);
  // The sum holds only if the second run began with the first run's coins: from 10 coins, 4
  // survivors must give 14.
  EXPECT_EQ(Field(second[0], "coins_total"), coins + Field(second[0], "survivors"));
}

TEST_F(WholeLoopTest, TheAnalyticsLogFollowsTheLevels) {
  Play(2, "report.jsonl");
  std::vector<std::string> events;
  for (const auto& line : Lines(dir / "data" / "analytics.jsonl")) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(line, m, std::regex("\"event\":\"([a-z_]+)\"")));
    // The name is copied out because the searches below overwrite `m`.
    std::string e = m[1];
    if (std::regex_search(line, m, std::regex("\"progression01\":\"([0-9]+)\""))) e += " " + m[1].str();
    if (std::regex_search(line, m, std::regex("\"result\":\"([a-z]+)\""))) e += " " + m[1].str();
    events.push_back(e);
  }
  const std::vector<std::string> expected = {"start 00001",    "level_start", "complete 00001", "level_finish win",
                                             "start 00002",    "level_start", "complete 00002", "level_finish win"};
  // Events after the first eight are allowed; the assertion also keeps `begin() + 8` within the
  // vector.
  ASSERT_GE(events.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 8), expected);
}
