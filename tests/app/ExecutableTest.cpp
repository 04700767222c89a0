// The executable as a player or a script meets it: bad options, bad level documents and a
// damaged store file each give a clear message and never a crash or a hang.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
struct Result {
  int exitCode;
  std::string out, err;
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("MM_BINARY");
    if (!bin) GTEST_SKIP() << "MM_BINARY is not set (run through ctest)";
    binary = bin;
    dir = fs::temp_directory_path() / ("mm-exe-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  Result Run(const std::string& args) {
    const std::string cmd = "timeout 60 '" + binary + "' " + args + " > '" + (dir / "out").string() + "' 2> '" +
                            (dir / "err").string() + "'";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir / "out"), Slurp(dir / "err")};
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  std::string binary;
  fs::path dir;
};
}  // namespace

TEST_F(ExecutableTest, BadOptionsPrintUsageAndExit2) {
  for (const char* args : {"--bogus", "--frames", "--frames ten", "--seed -1", "--strategy clever", "--autoplay 0"}) {
    const Result r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_NE(r.err.find("usage: meeple-muster"), std::string::npos) << args;
  }
}

TEST_F(ExecutableTest, UnusableLevelDocumentsExit1WithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"<root><levels><level id='1'>", "not well-formed"},
      {"<root><levels/></root>", "no level that can be built"},
      {"<root><levels><level id='1' places_quantity='9'/></levels></root>", "no level that can be built"},
  };
  for (const auto& c : cases) {
    const std::string file = Write("levels.xml", c.text);
    const Result r = Run("--headless --frames 5 --data-dir '" + dir.string() + "' --levels '" + file + "'");
    EXPECT_EQ(r.exitCode, 1) << c.text;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
  EXPECT_EQ(Run("--headless --frames 5 --levels '" + (dir / "missing.xml").string() + "'").exitCode, 1);
}

TEST_F(ExecutableTest, ABrokenLevelIsReportedOnceAndTheGameRuns) {
  const std::string good =
      "places_quantity='3' places_empty='1' places_full='2' places_meeples='3' meeples_colors='E63946,F4A261' "
      "modifiers='+1,+1,+2' enemies_meeples='4' enemies_color='D62828' player_color='2A9D8F' sky_color='8ECAE6'";
  const std::string file = Write("levels.xml", "<root><levels><level id='1' " + good +
                                                   "/><level id='2' places_quantity='3'/></levels></root>");
  const Result r = Run("--headless --frames 30 --no-ads --data-dir '" + dir.string() + "' --levels '" + file + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::size_t count = 0;
  for (std::size_t at = 0; (at = r.err.find("Level 2 is broken", at)) != std::string::npos; ++at) ++count;
  EXPECT_EQ(count, 1u) << r.err;
}

TEST_F(ExecutableTest, ADamagedStoreFileIsSetAsideAndTheGameStarts) {
  Write("settings.txt", "meeple-muster settings 1\ni Level 4\ngarbage\n");
  const Result r = Run("--headless --frames 30 --no-ads --data-dir '" + dir.string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::size_t errors = 0;
  for (std::size_t at = 0; (at = r.err.find("[error]", at)) != std::string::npos; ++at) ++errors;
  EXPECT_EQ(errors, 1u) << r.err;
  bool keptAside = false;
  for (const auto& e : fs::directory_iterator(dir))
    keptAside = keptAside || e.path().filename().string().rfind("settings.bad-", 0) == 0;
  EXPECT_TRUE(keptAside);
}
