// The executable as a player or a script meets it: bad options, bad level documents and a
// damaged store file each give a clear message and never a crash or a hang.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// Starts the built binary through a shell for each case and judges it by its exit code, its two
// captured streams and the files it leaves behind. SetUp gives each test a folder of its own;
// Write puts input files there, and Run sends both streams to files in it and reads them back once
// the process has ended. Level makes documents by changing attributes of one good level, while
// Count and IdsAfter turn messages into numbers and sets that can be compared exactly.
struct Result {
  // Under `timeout` a hang ends as 124, and a death by signal gives 128 or more, or -1 when the
  // shell reports no normal exit, so neither can pass for the 0, 1 or 2 the tests expect.
  int exitCode;
  std::string out, err;
};

// A file that cannot be opened reads as empty text, so a missing file makes a search for expected
// text fail instead of throwing.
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
    // A skip leaves `dir` empty and TearDown still runs after it, which is why the removal there
    // is guarded.
    if (!bin) GTEST_SKIP() << "MM_BINARY is not set (run through ctest)";
    binary = bin;
    // The process id and test name keep tests that run side by side apart; the removal below
    // clears what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("mm-exe-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  // `environment`: a prefix such as "env -u DISPLAY" or "XDG_DATA_HOME=/x".
  Result Run(const std::string& args, const std::string& environment = "") {
    // The prefix stands before `timeout`, so its variables pass through to the binary. `args` goes
    // in as it is: callers quote their own paths. Each run overwrites the `out` and `err` files of
    // the run before.
    const std::string cmd = environment + " timeout 60 '" + binary + "' " + args + " > '" + (dir / "out").string() +
                            "' 2> '" + (dir / "err").string() + "'";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir / "out"), Slurp(dir / "err")};
  }
  std::string Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path reaches Run. The same name again replaces the file.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  std::string binary;
  fs::path dir;
};

std::size_t Count(const std::string& text, const std::string& fragment) {
  std::size_t count = 0;
  // Matches do not overlap: "aa" counts twice in "aaaa". The search moves on by the fragment's
  // length, so the fragment must not be empty.
  for (std::size_t at = 0; (at = text.find(fragment, at)) != std::string::npos; at += fragment.size()) ++count;
  return count;
}

// The ids named by lines that start with `prefix` and go on with "<id>" up to `end`.
std::set<std::string> IdsAfter(const std::string& text, const std::string& prefix, const std::string& end) {
  std::set<std::string> ids;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The prefix may stand anywhere in the line; its first occurrence counts. With "Level " and "
    // is broken", the line "Level 02 is broken" gives "02", and a line without the end text gives
    // nothing.
    const std::size_t at = line.find(prefix);
    if (at == std::string::npos) continue;
    const std::size_t from = at + prefix.size(), to = line.find(end, from);
    if (to != std::string::npos) ids.insert(line.substr(from, to - from));
  }
  return ids;
}

// Level relies on this layout: one space between attributes, and values in single quotes.
const char* const GOOD_LEVEL =
    "places_quantity='3' places_empty='1' places_full='2' places_meeples='3' meeples_colors='E63946,F4A261' "
    "modifiers='+1,+1,+2' enemies_meeples='4' enemies_color='D62828' player_color='2A9D8F' sky_color='8ECAE6'";

// A level of GOOD_LEVEL's shape with some attributes changed.
std::string Level(const std::string& id, const std::string& changes = "") {
  std::string attributes = GOOD_LEVEL;
  std::istringstream in(changes);
  // Changes are split at semicolons because values hold commas themselves. An empty string runs no
  // round and leaves the good level as it is.
  for (std::string pair; std::getline(in, pair, ';');) {
    const std::string name = pair.substr(0, pair.find('='));
    // The leading space stops a name from matching the tail of a longer one. The first attribute
    // has no space before it: the search gives npos, and adding 1 wraps to 0, just where it
    // starts. So a changed name must be one that GOOD_LEVEL holds.
    const std::size_t at = attributes.find(" " + name + "='") + 1;
    // The inner search finds the opening quote and the outer one the closing quote, so the whole
    // of places_empty='1', 16 characters, is replaced by the new pair.
    const std::size_t end = attributes.find('\'', attributes.find('\'', at) + 1);
    attributes.replace(at, end + 1 - at, pair);
  }
  return "<level id='" + id + "' " + attributes + "/>";
}
}  // namespace

TEST_F(ExecutableTest, BadOptionsPrintUsageAndExit2) {
  // In turn: an unknown option, a missing value, a word for a number, a negative seed, an unknown
  // choice and a count of zero.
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
  // With position 0, rfind can match at the start alone, so this tests a prefix; the rest of the
  // name is left open.
  for (const auto& e : fs::directory_iterator(dir))
    keptAside = keptAside || e.path().filename().string().rfind("settings.bad-", 0) == 0;
  EXPECT_TRUE(keptAside);
}

TEST_F(ExecutableTest, TheGameSkipsExactlyTheLevelsTheCheckerRejects) {
  const std::string file =
      Write("levels.xml", "<root><levels>" + Level("1") + Level("2") +
                              Level("3", "meeples_colors='8338EC, FB5607'") +
                              Level("4", "places_empty='0';meeples_colors='E63946,F4A261,8338EC'") +
                              Level("5", "enemies_meeples='20000'") + Level("6", "modifiers='+5000,+1,+2'") +
                              Level("7", "modifiers='\u00d72,+1,+2'") + Level("8", "modifiers='x2147483647,+1,+2'") +
                              Level("9", "modifiers='x-2147483648,+1,+2'") + Level("02") + "</levels></root>");
  // Level "02" is an element of its own: it never stands for level 2, and level 10 has none.
  const std::set<std::string> broken = {"3", "4", "5", "6", "8", "9", "02", "10"};

  // The built-in player plays 1, 2 and then 7: level 2 is playable whatever "02" holds.
  const Result game =
      Run("--headless --autoplay 3 --report - --no-ads --data-dir '" + dir.string() + "' --levels '" + file + "'");
  EXPECT_EQ(game.exitCode, 0) << game.err;
  // Position 0 makes this the very first record; the newline in the next two searches ties them to
  // a line start, and the comma keeps level 1 from matching 10.
  EXPECT_EQ(game.out.find("{\"level\":1,"), 0u) << game.out;
  EXPECT_NE(game.out.find("\n{\"level\":2,"), std::string::npos) << game.out;
  EXPECT_NE(game.out.find("\n{\"level\":7,"), std::string::npos) << game.out;
  EXPECT_EQ(IdsAfter(game.err, "Level ", " is broken"), broken) << game.err;
  // The set above hides repeats, so each message is counted here as well.
  for (const char* id : {"3", "4", "5", "6", "8", "9", "02", "10"})
    EXPECT_EQ(Count(game.err, std::string("Level ") + id + " is broken"), 1u) << id;
  EXPECT_EQ(Count(game.err, "\" FB5607\", which is not a colour"), 1u) << game.err;

  const Result check = Run("--check-levels --levels '" + file + "'");
  EXPECT_EQ(check.exitCode, 1) << check.err;
  EXPECT_EQ(IdsAfter(check.out, "level ", ": Document:"), broken) << check.out;
  std::set<std::string> unchecked;
  // A row is cut at the two spaces before its bracket, then loses its leading padding: "   3  (not
  // checked" gives "3". Level "02" breaks a rule but is expected to have no such row.
  std::istringstream rows(check.out);
  for (std::string row; std::getline(rows, row);)
    if (row.find("(not checked") != std::string::npos) unchecked.insert(row.substr(0, row.find("  (")).substr(row.find_first_not_of(' ')));
  EXPECT_EQ(unchecked, (std::set<std::string>{"3", "4", "5", "6", "8", "9", "10"})) << check.out;
  // A total that overflowed on the huge modifiers could show up as a minus sign after a space.
  EXPECT_EQ(check.out.find(" -"), std::string::npos) << "no negative figure: " << check.out;
}

TEST_F(ExecutableTest, ALevelDocumentThatIsNoDocumentIsNamedAsSuch) {
  struct Case {
    // /dev/zero never ends, so reading it must stop at a size limit or the run would last until
    // the timeout.
    std::string path;
    const char* reason;
  } cases[] = {{dir.string(), "is a directory"}, {"/dev/zero", "larger than"}, {(dir / "none.xml").string(), "No such file"}};
  for (const auto& c : cases) {
    for (const char* mode : {"--headless --frames 5", "--check-levels"}) {
      const Result r = Run(std::string(mode) + " --data-dir '" + (dir / "data").string() + "' --levels '" + c.path + "'");
      EXPECT_EQ(r.exitCode, 1) << c.path;
      EXPECT_EQ(Count(r.err, "cannot read the level document"), 1u) << r.err;
      EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
      EXPECT_EQ(Count(r.err, "\n"), 1u) << r.err;
    }
  }
}

TEST_F(ExecutableTest, AReportThatCannotBeWrittenIsAnError) {
  // On Linux /dev/full opens normally and fails on writing, so the error can be noticed only by
  // checking the write itself.
  const Result r = Run("--headless --autoplay 1 --no-ads --data-dir '" + dir.string() + "' --report /dev/full");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_EQ(Count(r.err, "cannot write the report \"/dev/full\""), 1u) << r.err;
}

TEST_F(ExecutableTest, AnotherDocumentKeepsItsProgressApartFromTheCampaign) {
  // No --data-dir is passed in this test, so the game picks its own folder, and this variable
  // keeps that inside the test's folder.
  const std::string home = "XDG_DATA_HOME='" + (dir / "xdg").string() + "'";
  const fs::path campaign = dir / "xdg" / "meeple-muster";
  const std::string file = Write("short.xml", "<root><levels>" + Level("1") + "</levels></root>");
  const Result r = Run("--headless --autoplay 1 --no-ads --levels '" + file + "'", home);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(fs::exists(campaign / "settings.txt")) << "the campaign's progress is untouched";
  std::vector<fs::path> apart;
  for (const auto& e : fs::directory_iterator(campaign))
    if (e.is_directory()) apart.push_back(e.path());
  // This must stop the test on failure, since the next line reads the first entry.
  ASSERT_EQ(apart.size(), 1u);
  // One win on level 1 stores level 2; the newline keeps 20 or more from matching.
  EXPECT_NE(Slurp(apart[0] / "settings.txt").find("i Level 2\n"), std::string::npos);

  // The same document again (by another path) finds its own progress; the shipped one is the campaign's.
  const std::string copy = Write("copy.xml", Slurp(file));
  EXPECT_EQ(Run("--headless --frames 5 --no-ads --levels '" + copy + "'", home).exitCode, 0);
  EXPECT_EQ(Run("--headless --frames 5 --no-ads --levels '" MM_SOURCE_DIR "/src/content/levels.xml'", home).exitCode, 0);
  std::size_t folders = 0;
  for (const auto& e : fs::directory_iterator(campaign)) folders += e.is_directory() ? 1 : 0;
  // A folder chosen by path would have made a second one for the copy.
  EXPECT_EQ(folders, 1u);
}

TEST_F(ExecutableTest, AStoreConvertedToWindowsLineEndsKeepsItsProgress) {
  Write("settings.txt", "meeple-muster settings 1\r\ni Coins 77\r\ni Level 3\r\nchecksum crc32 00000000\r\n");
  const Result r = Run("--headless --frames 30 --no-ads --seed 1 --data-dir '" + dir.string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // One warning about the store (the level build may warn of its own, depending on the draw).
  EXPECT_EQ(Count(r.err, "[warning] Settings store"), 1u) << r.err;
  EXPECT_EQ(Count(r.err, "[error]"), 0u) << r.err;
  const std::string text = Slurp(dir / "settings.txt");
  // Header and coins joined by a bare newline show that the store was written back without
  // carriage returns.
  EXPECT_NE(text.find("meeple-muster settings 1\ni Coins 77\n"), std::string::npos) << text;
  EXPECT_NE(text.find("i Level 3\n"), std::string::npos) << text;
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_NE(e.path().filename().string().rfind("settings.bad-", 0), 0u) << "nothing moved aside";
}

TEST_F(ExecutableTest, WithoutADisplayTheWindowedGameSaysHowToPlay) {
#ifdef MM_HAVE_SDL
  // Removing SDL_VIDEODRIVER matters too: a dummy driver set there would let the window open
  // without a display.
  const Result r = Run("--frames 5 --no-ads --data-dir '" + dir.string() + "'", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("xvfb-run"), std::string::npos) << r.err;
#else
  GTEST_SKIP() << "a build without windows";
#endif
}
