// A routine that waits on another: the awaited one runs in its caller's place, frame for frame as
// the same lines written inline, and ends with its caller. The walk built on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Motion.h"
#include "platform/routine/Time.h"
#include "platform/routine/Walk.h"
#include "platform/scene/Scene.h"

namespace {
// The routines of Runner write their steps and frame numbers into this shared trace, and the tests
// compare a routine that awaits others with one that has the same steps in a single body. Run
// clears the trace, starts a routine and ticks the scene; Relative then takes off the starting
// frame, so runs made one after the other can be compared. The stopping test expects the trace to
// stay empty once the caller is gone. The walk test reads the object's position instead.
std::vector<std::string> trace;

struct Runner : Component {
  // The tag is taken by value, so the routine keeps its own copy across the waits, when the
  // caller's text may be gone.
  Routine Steps(std::string tag, int n) {
    for (int i = 0; i < n; ++i) {
      trace.push_back(tag + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
      co_await NextFrame();
    }
  }
  // It ends without waiting, so awaiting it must not cost a frame; the co_return is what makes it
  // a routine at all.
  Routine NoWait() {
    trace.push_back("nowait");
    co_return;
  }
  // The yardstick for Awaiting: the same steps in one body, with 2 + 3 waits, so the end falls 5
  // frames after the start. A change to one of the two must be made in the other.
  Routine Inline() {
    trace.push_back("begin");
    for (int i = 0; i < 2; ++i) {
      trace.push_back("a" + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
      co_await NextFrame();
    }
    for (int i = 0; i < 3; ++i) {
      trace.push_back("b" + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
      co_await NextFrame();
    }
    trace.push_back("nowait");
    trace.push_back("end@" + std::to_string(Time::FrameCount()));
  }
  Routine Awaiting() {
    trace.push_back("begin");
    co_await Steps("a", 2);
    co_await Nested();
    co_await NoWait();
    trace.push_back("end@" + std::to_string(Time::FrameCount()));
  }
  // This puts the b steps one level deeper, to show that a chain of awaits adds no frame either.
  Routine Nested() { co_await Steps("b", 3); }
  Routine WaitsSeconds() {
    co_await Wait(0.5f);
    trace.push_back("waited@" + std::to_string(Time::FrameCount()));
  }
  Routine WaitsInline() {
    co_await Seconds(0.5f);
    trace.push_back("waited@" + std::to_string(Time::FrameCount()));
  }
  Routine Wait(float s) { co_await Seconds(s); }
};

class RoutineAwaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    trace.clear();
    Time::SetTimeScale(1);
    scene.Start();
    runner = scene.CreateObject("runner")->AddComponent<Runner>();
    scene.Tick(1 / 60.f);  // a frame time for steps taken at once
  }
  // The first step runs inside StartRoutine, before any tick, so its entries carry the frame
  // number read before the call. The trace is returned as a copy and survives the next run's
  // clear.
  std::vector<std::string> Run(Routine routine, int frames) {
    trace.clear();
    runner->StartRoutine(std::move(routine));
    for (int i = 0; i < frames; ++i) scene.Tick(1 / 60.f);
    // Frame numbers relative to the start, so the two runs compare.
    return trace;
  }
  Scene scene;
  Runner* runner = nullptr;
};

// With a start of 6, "a1@7" becomes "a1@1"; entries without an @, such as "nowait", stay as they
// are.
std::vector<std::string> Relative(std::vector<std::string> t, std::uint64_t start) {
  for (auto& s : t) {
    const auto at = s.find('@');
    if (at != std::string::npos) s = s.substr(0, at + 1) + std::to_string(std::stoull(s.substr(at + 1)) - start);
  }
  return t;
}
}  // namespace

TEST_F(RoutineAwaitTest, AnAwaitedRoutineKeepsTheFramesOfTheSameLinesInline) {
  const auto inlineStart = Time::FrameCount();
  const auto inlined = Relative(Run(runner->Inline(), 8), inlineStart);
  const auto awaitedStart = Time::FrameCount();
  const auto awaited = Relative(Run(runner->Awaiting(), 8), awaitedStart);
  EXPECT_EQ(awaited, inlined);
  // Equal traces could both be late by the same amount, so the frame itself is pinned too: 5
  // waits, end at 5.
  EXPECT_EQ(inlined.back(), "end@5");
  EXPECT_EQ(scene.Routines().CountFor(runner), 0);
}

TEST_F(RoutineAwaitTest, AwaitingSecondsInsideAnAwaitedRoutineCountsGameTime) {
  const auto inlineStart = Time::FrameCount();
  // Half a second is about 30 frames of 1/60 s; 40 leave room to finish.
  const auto inlined = Relative(Run(runner->WaitsInline(), 40), inlineStart);
  const auto awaitedStart = Time::FrameCount();
  const auto awaited = Relative(Run(runner->WaitsSeconds(), 40), awaitedStart);
  // Two empty traces would also be equal, so this makes sure that the wait really ended.
  ASSERT_EQ(inlined.size(), 1u);
  EXPECT_EQ(awaited, inlined);
}

TEST_F(RoutineAwaitTest, StoppingOrDestroyingTheCallerEndsTheAwaitedRoutine) {
  const RoutineId id = runner->StartRoutine(runner->Awaiting());
  scene.Tick(1 / 60.f);
  // After one tick the caller is waiting inside Steps. Only the caller's id is known here, so
  // stopping it has to end the inner routine as well.
  runner->StopRoutine(id);
  trace.clear();
  for (int i = 0; i < 5; ++i) scene.Tick(1 / 60.f);
  EXPECT_TRUE(trace.empty());

  runner->StartRoutine(runner->Awaiting());
  scene.Destroy(runner->gameObject);
  // The start has already written its first steps; they are cleared so that only steps taken after
  // the destruction would show.
  trace.clear();
  for (int i = 0; i < 5; ++i) scene.Tick(1 / 60.f);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(scene.Routines().CountFor(runner), 0);
}

// The walk: one step of speed x frame time a frame, landing on the point exactly; a speed
// changed mid-walk applies from the next step; a walk after an object ends when it is gone.
TEST_F(RoutineAwaitTest, AWalkStepsEachFrameReadsItsSpeedAndEndsOnArrival) {
  SceneObject* mover = runner->gameObject;
  // The walk reads this variable while it runs, as the change to 12 below shows, so it has to
  // outlive the walk.
  float speed = 6.0f;  // 0.1 a frame
  mover->SetPosition({0, 0, 0});
  const RoutineId id = runner->StartRoutine(WalkTo(*mover, glm::vec3(1, 0, 0), speed));
  EXPECT_NEAR(mover->Position().x, 0.1f, 1e-5f) << "the first step is taken at once";
  for (int i = 0; i < 4; ++i) scene.Tick(1 / 60.f);
  // One step at the start and four ticks make 5 x 0.1.
  EXPECT_NEAR(mover->Position().x, 0.5f, 1e-5f);
  speed = 12.0f;
  for (int i = 0; i < 2; ++i) scene.Tick(1 / 60.f);
  // At 12 a second a step is 0.2, so two more lead from 0.5 to 0.9.
  EXPECT_NEAR(mover->Position().x, 0.9f, 1e-5f);
  // Only 0.1 is left, less than a step of 0.2, so the step is cut short to land on 1 and not on
  // 1.1.
  scene.Tick(1 / 60.f);
  EXPECT_TRUE(PositionEquals(mover->Position(), glm::vec3(1, 0, 0)));
  EXPECT_TRUE(runner->IsRoutineRunning(id)) << "it sees the arrival on the next frame, as the loops did";
  scene.Tick(1 / 60.f);
  EXPECT_FALSE(runner->IsRoutineRunning(id));

  // The walk has to set the timer itself: counting on from -1, it would not reach the limit within
  // these 10 ticks.
  float timer = -1;
  runner->StartRoutine(WalkTo(*mover, glm::vec3(100, 0, 0), speed, timer, 0.04f));
  for (int i = 0; i < 10; ++i) scene.Tick(1 / 60.f);
  // Two steps take 0.033 s, still within the limit, and the third brings it to 0.05 s, so the walk
  // stops after 3 steps of 0.2.
  EXPECT_NEAR(mover->Position().x, 1.0f + 3 * 0.2f, 1e-4f) << "gives up once more than 0.04 s went by";
  EXPECT_GT(timer, 0.04f);

  SceneObject* target = scene.CreateObject("target");
  // The target is some 50 units away and a step is 0.2, so the chase cannot end by arriving, only
  // by losing its target.
  target->SetPosition({1, 0, 50});
  Handle<SceneObject> follow(target);
  const RoutineId chase = runner->StartRoutine(WalkTo(*mover, follow, speed));
  scene.Tick(1 / 60.f);
  const glm::vec3 stopped = mover->Position();
  scene.Destroy(target);
  scene.Tick(1 / 60.f);
  EXPECT_FALSE(runner->IsRoutineRunning(chase));
  // No further step is taken towards the place where the target last stood.
  EXPECT_TRUE(PositionEquals(mover->Position(), stopped));
}
