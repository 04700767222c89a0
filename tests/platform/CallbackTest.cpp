// Callback: empty states, copies that own their callable, moves that leave the source empty, and
// callables kept inside or on the heap each destroyed exactly once.
#include "platform/Callback.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {
int Twice(int x) { return 2 * x; }

// Counts the copies of it alive, to catch a lost or doubled destruction.
template <std::size_t Padding>
struct Counted {
  std::shared_ptr<int> alive;
  std::array<char, Padding> padding{};
  explicit Counted(std::shared_ptr<int> counter) : alive(std::move(counter)) { ++*alive; }
  Counted(const Counted& o) : alive(o.alive), padding(o.padding) { ++*alive; }
  Counted(Counted&& o) noexcept : alive(o.alive), padding(o.padding) { ++*alive; }
  ~Counted() { --*alive; }
  int operator()(int x) const { return x + 1; }
};
}  // namespace

TEST(CallbackTest, EmptyUntilGivenACallable) {
  Callback<int(int)> none, null = nullptr;
  int (*nothing)(int) = nullptr;
  Callback<int(int)> fromNullPointer = nothing;
  EXPECT_FALSE(none);
  EXPECT_FALSE(null);
  EXPECT_FALSE(fromNullPointer);
  EXPECT_TRUE(none == nullptr);

  Callback<int(int)> f = &Twice;
  ASSERT_TRUE(f);
  EXPECT_EQ(f(21), 42);
  f = nullptr;
  EXPECT_FALSE(f);
}

TEST(CallbackTest, CopiesOwnTheirStateAndMovesEmptyTheSource) {
  int calls = 0;
  Callback<int()> counter = [n = 0, &calls]() mutable {
    ++calls;
    return ++n;
  };
  EXPECT_EQ(counter(), 1);
  Callback<int()> copy = counter;
  EXPECT_EQ(copy(), 2);     // the copy starts from the state at the copy
  EXPECT_EQ(counter(), 2);  // and the original goes on from its own
  Callback<int()> moved = std::move(counter);
  EXPECT_FALSE(counter);
  EXPECT_EQ(moved(), 3);
  copy = moved;
  EXPECT_EQ(copy(), 4);
  EXPECT_EQ(calls, 5);

  // A value returned converts, a value discarded is dropped; arguments pass as declared.
  Callback<void(std::string&)> append = [](std::string& s) { s += "!"; return s.size(); };
  std::string text = "hi";
  append(text);
  EXPECT_EQ(text, "hi!");
}

TEST(CallbackTest, EveryCallableIsDestroyedOnceWhereverItLives) {
  // Small enough to live inside, and too large for that (kept on the heap).
  auto check = [](auto make) {
    auto alive = std::make_shared<int>(0);
    {
      Callback<int(int)> a = make(alive);
      Callback<int(int)> b = a;
      Callback<int(int)> c = std::move(a);
      Callback<int(int)> d;
      d = b;
      d = c;  // the one held before goes
      b = nullptr;
      c = std::move(d);
      EXPECT_EQ(c(1), 2);
      EXPECT_GT(*alive, 0);
    }
    EXPECT_EQ(*alive, 0);
  };
  check([](std::shared_ptr<int> n) { return Counted<1>(std::move(n)); });
  check([](std::shared_ptr<int> n) { return Counted<64>(std::move(n)); });
}
