// The test runner: every test starts from a fresh process state, whatever ran before it in this
// process and in whatever order (--gtest_shuffle).
#include <gtest/gtest.h>

#include "content/art/Art.h"
#include "platform/ProcessState.h"

namespace {
class FreshProcessState : public ::testing::EmptyTestEventListener {
  // Before the test's fixture is made, so the fixture sets up on a clean slate.
  void OnTestStart(const ::testing::TestInfo&) override { ProcessState::Reset(); }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The game's models, pictures and poses, as the game registers them at start: content for the
  // whole run, which no test changes.
  RegisterArt();
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
  return RUN_ALL_TESTS();
}
