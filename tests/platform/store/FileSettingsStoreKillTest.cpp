// A writer killed at random moments never leaves a damaged or half-old, half-new store behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <random>

#include "StoreTestSupport.h"
#include "platform/Log.h"
#include "platform/store/FileSettingsStore.h"

namespace {
// A long text that belongs to one coin count, with escapes, and a length that varies with it.
std::string StoryFor(int coins) {
  std::string story = "Coins " + std::to_string(coins) + ":\n";
  std::size_t length = 2000 + static_cast<std::size_t>(coins) * 7919 % 6000;
  while (story.size() < length) story += "\t" + std::to_string(coins) + " meeple \xE2\x9C\x93 \\ \"\n";
  return story;
}

// Shared with the child: whether its store is open, and the last count whose two Set calls returned.
struct Progress {
  std::atomic<bool> ready;
  std::atomic<int> committed;
};

// Waits, at most a few seconds, for the child to reach a point; false if it never does.
template <typename Condition>
bool WaitFor(Condition reached) {
  for (int i = 0; i < 100000 && !reached(); ++i) ::usleep(50);
  return reached();
}

[[noreturn]] void WriteForever(const std::string& directory, Progress* progress) {
  // Never outlive a parent that stopped killing us.
  ::alarm(20);
  FileSettingsStore store(directory);
  int coins = store.GetInt("Coins", 0);
  progress->ready.store(true);
  // The text goes first: a kill between the two writes leaves the next count's text beside the
  // old count, which the next writer then completes, so the pair can only ever be one step apart.
  for (;;) {
    ++coins;
    store.SetString("Story", StoryFor(coins));
    store.SetInt("Coins", coins);
    progress->committed.store(coins);
  }
}

TEST(FileSettingsStoreKill, EveryKillLeavesTheOldOrTheNewValues) {
  ScratchDirectory directory;
  {
    FileSettingsStore seed(directory.Path());
    seed.SetInt("Coins", 0);
    seed.SetString("Story", StoryFor(0));
  }
  void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* progress = new (shared) Progress{};

  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  int stored = 0;
  int killsDuringAWrite = 0;
  const int ROUNDS = 200;
  for (int round = 0; round < ROUNDS; ++round) {
    progress->ready.store(false);
    progress->committed.store(stored);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteForever(directory.Path(), progress);
    // The delay counts from the child's first write, however slow its start; every tenth round
    // also lets it finish one count, so that the values move on even on a slow machine.
    bool started = WaitFor([&] { return progress->ready.load(); }) &&
                   (round % 10 != 0 || WaitFor([&] { return progress->committed.load() > stored; }));
    if (started) ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";
    ASSERT_TRUE(started) << "round " << round << ": the writer made no progress";
    if (!EntriesStartingWith(directory.Path(), "settings.txt.tmp-").empty()) ++killsDuringAWrite;

    int committed = progress->committed.load();
    LogCapture log;
    FileSettingsStore fresh(directory.Path());
    ASSERT_TRUE(log.Lines().empty()) << "round " << round << ": " << log.Lines()[0].text;
    int coins = fresh.GetInt("Coins", -1);
    std::string story = fresh.GetString("Story", "missing");
    // A finished Set is never lost; the one under way may or may not have landed.
    ASSERT_GE(coins, committed) << "round " << round;
    ASSERT_LE(coins, committed + 1) << "round " << round;
    // Killed between the two Set calls, the text already tells of the next count.
    ASSERT_TRUE(story == StoryFor(coins) || story == StoryFor(coins + 1)) << "round " << round << ", coins " << coins;
    ASSERT_TRUE(EntriesStartingWith(directory.Path(), "settings.bad-").empty());
    ASSERT_TRUE(EntriesStartingWith(directory.Path(), "settings.txt.tmp-").empty()) << "a dead writer's temporary stayed";
    stored = coins;
  }
  ::munmap(shared, sizeof(Progress));
  // Proof that the kills hit writers at work, not only idle or unborn ones.
  EXPECT_GT(stored, 0);
  EXPECT_GT(killsDuringAWrite, 0);
  std::printf("[   INFO   ] %d rounds, %d kills during a write, %d values committed\n", ROUNDS, killsDuringAWrite,
              stored);
}
}  // namespace
