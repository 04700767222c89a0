// Choosing the 3D view's resolution from frame intervals: where it starts, how far a slow device
// drops, and how a try at a finer step is judged and spaced out.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/render/RenderQuality.h"

namespace {

constexpr double VSYNC = 1.0 / 60.0;

void Feed(RenderQuality& q, double seconds, int frames) {
  for (int i = 0; i < frames; ++i) q.AddFrame(seconds);
}
// Feeds frames of `seconds` up to one whole-window judgement (the settling frames after a start
// or a change come first and are not judged).
void FeedWindow(RenderQuality& q, double seconds) { Feed(q, seconds, RenderQuality::SETTLE + RenderQuality::WINDOW); }

TEST(RenderQuality, StartsFromWhatTheScreenCostsToFill) {
  const RenderQuality small(390.0 * 844.0);  // a phone at device scale 1
  EXPECT_EQ(small.Step(), 0u);
  EXPECT_EQ(small.Current(), (SceneResolution{1.0f, 4}));
  const RenderQuality dense(1170.0 * 2532.0);  // the same phone at device scale 3
  EXPECT_LT(dense.Current().scale, 0.75f);
  EXPECT_EQ(dense.Current().samples, 0);
  const RenderQuality huge(8000.0 * 8000.0);
  EXPECT_EQ(huge.Step(), RenderQuality::Steps().size() - 1);
  // A budget of the screen's own pixels (a software renderer): the whole view, no multisampling.
  const RenderQuality software(540.0 * 960.0, 540.0 * 960.0);
  EXPECT_EQ(software.Current(), (SceneResolution{1.0f, 0}));
}

TEST(RenderQuality, StartsWithoutMultisamplingWhenAskedTo) {
  const RenderQuality page(390.0 * 844.0, RenderQuality::START_BUDGET, 0.0f, false);
  EXPECT_EQ(page.Current(), (SceneResolution{1.0f, 0}));
  // A screen too large for the whole view starts where it did.
  EXPECT_EQ(RenderQuality(1170.0 * 2532.0, RenderQuality::START_BUDGET, 0.0f, false).Step(),
            RenderQuality(1170.0 * 2532.0).Step());
}

TEST(RenderQuality, AStepWithTooManyLateFramesIsLeftThoughItsMedianHolds) {
  // Every sixth frame twice the display's interval: the median holds the rate, the display does not.
  const auto Interval = [](int i) { return i % 6 == 5 ? 2 * VSYNC : VSYNC; };
  // A phone's buffer at 1.5 px a CSS px: the whole view without multisampling to start with.
  const double buffer = 585.0 * 1266.0;
  RenderQuality q(buffer);
  const std::size_t start = q.Step();
  // Not in the level's first seconds (a try at a finer step may come and go then)...
  double seconds = 0;
  int i = 0;
  for (; seconds < RenderQuality::LATE_RULE_AFTER; ++i) {
    seconds += Interval(i);
    q.AddFrame(Interval(i), 0.004);
    ASSERT_LE(q.Step(), start);
  }
  // ...but after them, a step at a time.
  for (const int end = i + RenderQuality::SETTLE + RenderQuality::WINDOW; i < end && q.Step() <= start; ++i)
    q.AddFrame(Interval(i), 0.004);
  EXPECT_EQ(q.Step(), start + 1);
  // ...down to the step where the tubes' labels still read, and never below it.
  float coarsest = 1.0f;
  for (const int end = i + 60 * RenderQuality::WINDOW; i < end; ++i) {
    q.AddFrame(Interval(i), 0.004);
    coarsest = std::min(coarsest, q.Current().scale);
  }
  EXPECT_EQ(coarsest, RenderQuality::LATE_RULE_MIN_SCALE);
  // As many late frames as MOST_LATE a window are borne: one long frame, a picture painted.
  RenderQuality calm(buffer);
  Feed(calm, VSYNC, RenderQuality::SETTLE + static_cast<int>(RenderQuality::LATE_RULE_AFTER / VSYNC));
  for (int k = 0; k < RenderQuality::WINDOW; ++k)
    calm.AddFrame(k < RenderQuality::MOST_LATE ? 2 * VSYNC : VSYNC, 0.004);
  EXPECT_LE(calm.Step(), start);  // held, or a finer step tried after the steady spell
}

TEST(RenderQuality, DropsAsFarAsTheLatenessSaysAndIgnoresOneLongFrame) {
  RenderQuality q(1170.0 * 2532.0);
  const std::size_t start = q.Step();
  // A level build: one long frame among steady ones changes nothing.
  Feed(q, VSYNC, RenderQuality::SETTLE + RenderQuality::WINDOW - 1);
  q.AddFrame(0.5);
  EXPECT_EQ(q.Step(), start);
  // Slightly late: one step coarser, and that helps.
  FeedWindow(q, RenderQuality::SLOW_FRAME * 1.05);
  EXPECT_EQ(q.Step(), start + 1);
  FeedWindow(q, VSYNC);
  // Twice too slow: half the pixels or fewer, in one go.
  const float before = q.Current().scale;
  FeedWindow(q, 2 * VSYNC);
  EXPECT_GT(q.Step(), start + 2);
  EXPECT_LE(q.Current().scale * q.Current().scale, before * before / 2.0f);
}

TEST(RenderQuality, ADropThatBuysNothingIsUndoneAndHeldForAWhile) {
  RenderQuality q(1170.0 * 2532.0);
  const std::size_t start = q.Step();
  // A device held at 20 fps by something other than drawing: fewer pixels change nothing.
  FeedWindow(q, 3 * VSYNC);
  EXPECT_GT(q.Step(), start);
  FeedWindow(q, 3 * VSYNC);
  EXPECT_EQ(q.Step(), start);
  for (int i = 0; i < 5; ++i) FeedWindow(q, 3 * VSYNC);
  EXPECT_EQ(q.Step(), start);
  // Once the hold is over, slow frames may drop it again (and, still buying nothing, undo it).
  bool droppedAgain = false;
  const int frames = static_cast<int>(RenderQuality::FLOOR_SECONDS / (3 * VSYNC)) + 2 * RenderQuality::WINDOW;
  for (int i = 0; i < frames && !droppedAgain; ++i) {
    q.AddFrame(3 * VSYNC);
    droppedAgain = q.Step() > start;
  }
  EXPECT_TRUE(droppedAgain);

  // The same frames with the game's own work known to take a small part of them: the drawing
  // holds them back (frames at twice the display's interval may still be too slow by a little),
  // so the drops go on down to the coarsest step, where only a smaller fill can help.
  RenderQuality drawn(1170.0 * 2532.0);
  for (int i = 0; i < 400 && !drawn.Starved(); ++i) drawn.AddFrame(3 * VSYNC, 0.004);
  EXPECT_TRUE(drawn.Starved());
  EXPECT_EQ(drawn.Step(), RenderQuality::Steps().size() - 1);
}

TEST(RenderQuality, TriesAFinerStepWhenSteadyAndWaitsLongerAfterEachFailedTry) {
  RenderQuality q(1170.0 * 2532.0);
  const std::size_t start = q.Step();
  ASSERT_GT(start, 0u);
  // Steady at the display's rate for the first patience: a finer step is tried.
  int frames = 0;
  while (q.Step() == start && frames < 10000) {
    q.AddFrame(VSYNC);
    ++frames;
  }
  EXPECT_EQ(q.Step(), start - 1);
  const double firstWait = frames * VSYNC;
  EXPECT_GE(firstWait, RenderQuality::FIRST_PATIENCE);
  // The try is too slow: back to the step that held, as soon as its first frames say so.
  Feed(q, 2 * VSYNC, RenderQuality::SETTLE + RenderQuality::TRY_MOST_LATE - 1);
  EXPECT_EQ(q.Step(), start - 1);
  q.AddFrame(2 * VSYNC);
  EXPECT_EQ(q.Step(), start);
  // The next try comes after several times the wait.
  frames = 0;
  while (q.Step() == start && frames < 10000) {
    q.AddFrame(VSYNC);
    ++frames;
  }
  EXPECT_EQ(q.Step(), start - 1);
  EXPECT_GE(frames * VSYNC, RenderQuality::PATIENCE_GROWTH * RenderQuality::FIRST_PATIENCE);
  // This try holds: it stays, and in time the next finer one is tried.
  FeedWindow(q, VSYNC);
  EXPECT_EQ(q.Step(), start - 1);
}

TEST(RenderQuality, RestartIgnoresTheFramesRightAfterIt) {
  RenderQuality q(390.0 * 844.0);
  Feed(q, VSYNC, RenderQuality::SETTLE + 5);
  q.Restart();
  // A page coming back from the background: its first frames are slow and say nothing.
  Feed(q, 0.2, RenderQuality::SETTLE);
  Feed(q, VSYNC, RenderQuality::WINDOW);
  EXPECT_EQ(q.Step(), 0u);
}

}  // namespace

TEST(RenderQuality, SaysWhenOnlyAFillSmallerThanTheViewCanHelpOrThereIsRoomForMore) {
  // Frames that cost by the view's pixels, too slow even at its coarsest step.
  RenderQuality slow(1170.0 * 2532.0);
  for (int i = 0; i < 2000 && !slow.Starved(); ++i) {
    const double scale = slow.Current().scale;
    EXPECT_FALSE(slow.Starved());
    slow.AddFrame(0.4 * scale * scale);
  }
  EXPECT_TRUE(slow.Starved());
  EXPECT_EQ(slow.Step(), RenderQuality::Steps().size() - 1);
  slow.Restart();
  EXPECT_FALSE(slow.Starved());

  // With a coarsest scale allowed (the desktop window's), the same frames stop there.
  RenderQuality bounded(1170.0 * 2532.0, RenderQuality::START_BUDGET, 0.72f);
  for (int i = 0; i < 2000 && !bounded.Starved(); ++i) {
    EXPECT_GE(bounded.Current().scale, 0.72f);
    bounded.AddFrame(0.4 * bounded.Current().scale * bounded.Current().scale);
  }
  EXPECT_TRUE(bounded.Starved());
  EXPECT_EQ(bounded.Current().scale, 0.72f);

  // A small screen at the finest step and the display's rate: room to spare once it has held.
  RenderQuality fast(390.0 * 844.0);
  ASSERT_EQ(fast.Step(), 0u);
  EXPECT_FALSE(fast.Ample());
  Feed(fast, VSYNC, static_cast<int>(RenderQuality::AMPLE_SECONDS / VSYNC) + 2 * RenderQuality::WINDOW);
  EXPECT_TRUE(fast.Ample());
  EXPECT_FALSE(fast.Starved());
}
