// The layering check keeps the engine (src/platform) free of game headers: a deliberate break in
// a small source tree must make it fail and name the file, line and header.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// The tests write a small source tree to the temporary folder, run the check-layers script on it
// as a child process and compare its exit code and output. The fixture lays down a tree that
// passes; a test then adds a forbidden include or removes the engine folder, and the last one
// checks the project's own sources. The script must exit with 0 and print nothing when the layers
// hold, with 1 for a break and with 2 when there is no engine. An exitCode of -1 means that it
// gave no normal exit.
struct CheckResult {
  int exitCode;
  std::string output;
};

class LayeringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run side by side out of each other's trees.
    root = fs::temp_directory_path() / ("mm-layers-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    // A small tree shaped like the real one: the engine and two game folders.
    Write("platform/Log.h", "#pragma once\n#include <string>\n");
    Write("platform/scene/Scene.cpp", "#include \"platform/scene/Scene.h\"\n#include <glm/glm.hpp>\n");
    Write("core/Event.h", "#pragma once\n");
    Write("content/Game.cpp", "#include \"content/Game.h\"\n#include \"platform/Log.h\"\n#include \"core/Event.h\"\n");
  }
  void TearDown() override {
    // With an error code passed in, remove_all reports a failure there instead of throwing, so a
    // failed cleanup does not fail the test.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((root / name).parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // script reads it.
    std::ofstream(root / name) << text;
  }
  CheckResult Check() { return Check(root); }
  static CheckResult Check(const fs::path& tree) {
    // The pipe carries standard output only, so 2>&1 brings the error messages in too. The quotes
    // keep a path with spaces in one piece.
    const std::string cmd = std::string(MM_SOURCE_DIR) + "/scripts/check-layers '" + tree.string() + "' 2>&1";
    CheckResult r{-1, {}};
    std::FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
    // pclose returns a wait status, not the exit code, which has to be unpacked. A script ended by
    // a signal gives -1, which no test accepts.
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  fs::path root;
};

TEST_F(LayeringTest, AcceptsAnEngineThatIncludesOnlyItselfWhileTheGameIncludesBoth) {
  const CheckResult r = Check();
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "");
}

TEST_F(LayeringTest, FailsOnEveryWayTheEngineCanReachIntoTheGame) {
  struct Case {
    const char* name;
    const char* include;
  };
  const Case cases[] = {
      {"a game header in quotes", "#include \"content/Game.h\""},
      {"a game header in angle brackets", "#include <core/Event.h>"},
      {"a path that climbs out of the engine", "#include \"../core/Event.h\""},
      {"spaces inside the directive", "  #  include \"core/Event.h\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("platform/backend/Backend.cpp", std::string("#include \"platform/Log.h\"\n") + c.include + "\n");
    const CheckResult r = Check();
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("platform/backend/Backend.cpp:2:"), std::string::npos) << r.output;
  }
}

TEST_F(LayeringTest, RefusesATreeWithoutAnEngine) {
  fs::remove_all(root / "platform");
  EXPECT_EQ(Check().exitCode, 2);
}

TEST_F(LayeringTest, TheGameItselfKeepsItsLayers) {
  const CheckResult r = Check(fs::path(MM_SOURCE_DIR) / "src");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}
}  // namespace
