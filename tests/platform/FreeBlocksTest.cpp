// The free lists hand a block back only for a size of its own step, on any thread.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/FreeBlocks.h"

TEST(FreeBlocks, ABlockComesBackOnlyForSizesOfItsStep) {
  if (!FreeBlocks::Pooled()) GTEST_SKIP() << "sanitizer build: every block is the heap's own";
  struct Case {
    std::size_t given, asked;
    bool same;
  };
  // Steps of 16 bytes.
  const Case cases[] = {{40, 48, true}, {48, 49, false}, {1, 16, true}, {16, 17, false}, {512, 497, true}};
  for (const Case& c : cases) {
    void* block = FreeBlocks::Take(c.given);
    std::memset(block, 0xAB, c.given);
    FreeBlocks::Give(block, c.given);
    void* again = FreeBlocks::Take(c.asked);
    std::memset(again, 0xCD, c.asked);  // the whole size asked for is the caller's
    EXPECT_EQ(again == block, c.same) << c.given << " then " << c.asked;
    FreeBlocks::Give(again, c.asked);
  }
}

TEST(FreeBlocks, ABlockTakenOnOneThreadCanBeGivenOnAnother) {
  void* block = FreeBlocks::Take(64);
  std::thread([block] {
    FreeBlocks::Give(block, 64);
    void* reused = FreeBlocks::Take(64);
    std::memset(reused, 0, 64);
    FreeBlocks::Give(reused, 64);
  }).join();
  void* mine = FreeBlocks::Take(64);
  std::memset(mine, 0, 64);
  FreeBlocks::Give(mine, 64);
}
