// The scene's lifecycle order, activation, destruction with handles, and frame routines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Handle.h"
#include "platform/render/Drawing.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"

namespace {
// Probes append every lifecycle call to this one list, and a test compares the whole list with the
// order it expects, so a missing, extra or misplaced call fails alike. The list is shared by all
// probes and outlives each scene; SetUp empties it, and tests clear it again after the steps they
// do not want to see. Walker and Caller leave it alone: the first shows the progress of routines
// through its fields, the second runs a call from inside the frame loop.
std::vector<std::string> log_;

struct Probe : Component {
  std::string tag;
  void OnCreate() override { log_.push_back(tag + ".create"); }
  void OnEnable() override { log_.push_back(tag + ".enable"); }
  void OnFirstFrame() override { log_.push_back(tag + ".first"); }
  void OnFrame() override { log_.push_back(tag + ".frame"); }
  void OnDisable() override { log_.push_back(tag + ".disable"); }
};

struct Walker : Component {
  int steps = 0;
  bool done = false;
  // Counts before each wait, so n waits need n further resumes before done is set. Walk(3) has
  // steps 1 when started, 2 and 3 after two ticks, and done on the third.
  Routine Walk(int n) {
    for (int i = 0; i < n; ++i) {
      ++steps;
      co_await NextFrame();
    }
    done = true;
  }
  Routine Wait(float s) {
    co_await Seconds(s);
    done = true;
  }
  Routine SelfStop() {
    ++steps;
    // Stops the routine that is running this very line. It still goes on to the next wait, and is
    // not resumed from there.
    StopAllRoutines();
    co_await NextFrame();
    ++steps;  // never reached
  }
};

// Runs a call from its frame, at its place in the frame loop.
struct Caller : Component {
  std::function<void()> call;
  void OnFrame() override {
    // The call is taken out before it runs, so it happens once, and the function stays alive while
    // it runs even if it sets a new one.
    if (call) std::exchange(call, nullptr)();
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_.clear();
    // The time scale is static, and one test here sets it to zero; a leftover zero would halt game
    // time in the next.
    Time::SetTimeScale(1);
  }
  Scene scene;
};

// The tag is set only after AddComponent returns, so a callback run inside it would log an empty
// tag. Tests that add probes directly to a started scene clear the log afterwards.
Probe* AddProbe(SceneObject* o, const std::string& tag) {
  auto* p = o->AddComponent<Probe>();
  p->tag = tag;
  return p;
}
}  // namespace

TEST_F(SceneTest, StartCreatesAllThenEnablesAllInOrder) {
  AddProbe(scene.CreateObject("a"), "a");
  AddProbe(scene.CreateObject("b"), "b");
  scene.Start();
  EXPECT_EQ(log_, (std::vector<std::string>{"a.create", "b.create", "a.enable", "b.enable"}));
  log_.clear();
  scene.Tick(1 / 60.f);
  // First-frame calls go to all components before any gets its frame call, and they are not
  // repeated in the next tick.
  EXPECT_EQ(log_, (std::vector<std::string>{"a.first", "b.first", "a.frame", "b.frame"}));
  log_.clear();
  scene.Tick(1 / 60.f);
  EXPECT_EQ(log_, (std::vector<std::string>{"a.frame", "b.frame"}));
}

TEST_F(SceneTest, IdleAndLookOnlyComponentsLeaveTheFrameLoopAndComeBackInOrder) {
  auto* early = scene.CreateObject("early")->AddComponent<Caller>();
  Probe* a = AddProbe(scene.CreateObject("a"), "a");
  Probe* b = AddProbe(scene.CreateObject("b"), "b");
  auto* late = scene.CreateObject("late")->AddComponent<Caller>();
  scene.Start();
  // Uses up the first-frame calls, so that the logs below hold frame calls alone.
  scene.Tick(1 / 60.f);
  const auto frame = [&] {
    log_.clear();
    scene.Tick(1 / 60.f);
    return log_;
  };
  using Log = std::vector<std::string>;
  a->SetFrameIdle(true);
  EXPECT_EQ(frame(), (Log{"b.frame"}));
  // Woken by a component ahead of it in the loop: it runs in this frame; by one after it: next.
  early->call = [&] { a->SetFrameIdle(false); };
  EXPECT_EQ(frame(), (Log{"a.frame", "b.frame"}));
  // Both have already run when the late caller sets them idle, so this frame's log is not checked;
  // the effect shows in the next.
  late->call = [&] { b->SetFrameIdle(true); a->SetFrameIdle(true); };
  frame();
  late->call = [&] { a->SetFrameIdle(false); };
  // The wake-up comes after a's place in the loop has passed, so this frame stays empty.
  EXPECT_EQ(frame(), Log{});
  EXPECT_EQ(frame(), (Log{"a.frame"}));
  // Idle holds through disabling and enabling again; a component that only changes the look is
  // passed by while nothing draws.
  b->SetEnabled(false);
  // Disabling and enabling log calls of their own, which frame() clears before it ticks.
  b->SetEnabled(true);
  EXPECT_EQ(frame(), (Log{"a.frame"}));
  b->SetFramesOnlyWhenDrawn(true);
  b->SetFrameIdle(false);
  EXPECT_EQ(frame(), (Log{"a.frame", "b.frame"}));
  // This switch is shared by the whole process, so it has to be turned back on below before the
  // test ends.
  Drawing::SetDrawn(false);
  EXPECT_EQ(frame(), (Log{"a.frame"}));
  Drawing::SetDrawn(true);
  EXPECT_EQ(frame(), (Log{"a.frame", "b.frame"}));
}

TEST_F(SceneTest, InactiveObjectsWaitForActivation) {
  SceneObject* parent = scene.CreateObject("p");
  SceneObject* child = scene.CreateObject("c", parent);
  AddProbe(child, "c");
  parent->SetActive(false);
  scene.Start();
  EXPECT_TRUE(log_.empty());
  parent->SetActive(true);
  // Creation was held back by the inactive parent and now happens inside SetActive, without a
  // tick.
  EXPECT_EQ(log_, (std::vector<std::string>{"c.create", "c.enable"}));
  log_.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(log_, (std::vector<std::string>{"c.disable"}));
}

TEST_F(SceneTest, DestroyDisablesAtOnceAndFreesAtEndOfFrame) {
  scene.Start();
  SceneObject* o = scene.CreateObject("x");
  Probe* p = AddProbe(o, "x");
  Handle<Probe> handle(p);
  Handle<SceneObject> objHandle(o);
  log_.clear();
  scene.Destroy(o);
  EXPECT_EQ(log_, (std::vector<std::string>{"x.disable"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(objHandle);
  EXPECT_EQ(p->tag, "x");  // memory still there until the frame ends
  // Taken after Destroy, and still counting the object: it leaves the count only when the tick
  // frees it.
  const auto before = scene.ObjectCount();
  scene.Tick(1 / 60.f);
  EXPECT_EQ(scene.ObjectCount(), before - 1);
}

// Freeing keeps the rest of the scene as it was, wherever the destroyed ones sit in the making
// order: a lone component made before any destroyed object, an object in the middle with a child,
// and later the first object made.
TEST_F(SceneTest, FreeingLeavesTheOthersRunningInOrder) {
  SceneObject* a = scene.CreateObject("a");
  AddProbe(a, "a");
  SceneObject* b = scene.CreateObject("b");
  Probe* b1 = AddProbe(b, "b1");
  AddProbe(b, "b2");
  SceneObject* c = scene.CreateObject("c");
  AddProbe(c, "c");
  AddProbe(scene.CreateObject("c.child", c), "cc");
  AddProbe(scene.CreateObject("d"), "d");
  scene.Start();
  scene.Tick(1 / 60.f);
  // Five objects: a, b, c, its child and d.
  const auto objects = scene.ObjectCount();

  scene.Destroy(b1);
  scene.Destroy(c);
  log_.clear();
  scene.Tick(1 / 60.f);
  EXPECT_EQ(log_, (std::vector<std::string>{"a.frame", "b2.frame", "d.frame"}));
  // Destroying c takes its child along, which leaves three; b1 was only a component, so b stays.
  EXPECT_EQ(scene.ObjectCount(), objects - 2);
  ASSERT_EQ(b->Components().size(), 1u);
  EXPECT_EQ(b->GetComponent<Probe>()->tag, "b2");

  scene.Destroy(a);
  AddProbe(scene.CreateObject("e"), "e");
  log_.clear();
  scene.Tick(1 / 60.f);
  scene.Tick(1 / 60.f);
  // The newcomer's first-frame call comes ahead of all frame calls of that tick, but its frame
  // calls take their place at the end, after the older components.
  EXPECT_EQ(log_, (std::vector<std::string>{"e.first", "b2.frame", "d.frame", "e.frame", "b2.frame", "d.frame",
                                            "e.frame"}));
  // One object went and one came, so there are three again.
  EXPECT_EQ(scene.ObjectCount(), objects - 2);
}

TEST_F(SceneTest, TemplatesRunCreationAndEnablingAtOnce) {
  scene.Start();
  ObjectTemplate tmpl = [](Scene& s) {
    SceneObject* o = s.CreateObject("copy");
    AddProbe(o, "t")->tag = "t";
    return o;
  };
  SceneObject* parent = scene.CreateObject("parent");
  parent->localPosition = {10, 0, 0};
  // The position is given in world space: under a parent at x = 10, a world x of 1 becomes a local
  // x of 1 - 10 = -9. The quaternion is written w first, so this one is no rotation.
  SceneObject* copy = scene.Instantiate(tmpl, parent, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(log_, (std::vector<std::string>{"t.create", "t.enable"}));
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_FLOAT_EQ(copy->Position().x, 1.0f);
  EXPECT_FLOAT_EQ(copy->localPosition.x, -9.0f);
}

TEST_F(SceneTest, RoutinesRunToFirstWaitAtOnceThenOncePerFrame) {
  scene.Start();
  auto* w = scene.CreateObject("w")->AddComponent<Walker>();
  w->StartRoutine(w->Walk(3));
  // The first step is taken inside StartRoutine, before any tick.
  EXPECT_EQ(w->steps, 1);
  scene.Tick(1 / 60.f);
  EXPECT_EQ(w->steps, 2);
  scene.Tick(1 / 60.f);
  scene.Tick(1 / 60.f);
  EXPECT_TRUE(w->done);
}

TEST_F(SceneTest, SecondsCountGameTimeAndStopWithTimeScaleZero) {
  scene.Start();
  auto* w = scene.CreateObject("w")->AddComponent<Walker>();
  w->StartRoutine(w->Wait(0.5f));
  Time::SetTimeScale(0);
  for (int i = 0; i < 100; ++i) scene.Tick(1 / 60.f);
  EXPECT_FALSE(w->done);
  Time::SetTimeScale(1);
  // 29 ticks make about 0.483 seconds of game time, just short of the wait; the 100 ticks at scale
  // zero added nothing.
  for (int i = 0; i < 29; ++i) scene.Tick(1 / 60.f);
  EXPECT_FALSE(w->done);
  scene.Tick(1 / 60.f);
  // The thirtieth tick lands on 0.5 seconds give or take float rounding, so one more is allowed.
  scene.Tick(1 / 60.f);
  EXPECT_TRUE(w->done);
}

TEST_F(SceneTest, StoppingFromInsideAndDestroyingEndRoutines) {
  scene.Start();
  SceneObject* o = scene.CreateObject("w");
  auto* w = o->AddComponent<Walker>();
  w->StartRoutine(w->SelfStop());
  // A routine that was still alive would raise steps to 2 here.
  scene.Tick(1 / 60.f);
  EXPECT_EQ(w->steps, 1);
  auto* w2 = scene.CreateObject("w2")->AddComponent<Walker>();
  w2->StartRoutine(w2->Walk(100));
  scene.Destroy(w2->gameObject);
  // Checked without a tick: the routines end inside Destroy, not when the memory is freed.
  EXPECT_EQ(scene.Routines().CountFor(w2), 0);
}

TEST_F(SceneTest, ScheduledCallsRunOnceAndCanBeCancelled) {
  scene.Start();
  auto* w = scene.CreateObject("w")->AddComponent<Walker>();
  int a = 0, b = 0;
  w->Invoke("A", [&] { ++a; }, 0.1f);
  w->Invoke("B", [&] { ++b; }, 0.1f);
  w->CancelInvoke("B");
  // 20 ticks are about 0.33 seconds, over three times the delay, so a call that repeated would
  // show.
  for (int i = 0; i < 20; ++i) scene.Tick(1 / 60.f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

TEST_F(SceneTest, ARemovedFrameHookIsNeverCalledAgain) {
  scene.Start();
  int a = 0, b = 0;
  const int first = scene.AddFrameHook([&] { ++a; });
  scene.AddFrameHook([&] { ++b; });
  scene.Tick(1 / 60.f);
  scene.RemoveFrameHook(first);
  scene.Tick(1 / 60.f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

// A slow device's frame is taken in full by the game clock and by physics; only a stall past the
// longest frame is cut short.
TEST(SceneClock, SlowFramesKeepRealSpeedOnlyStallsAreCut) {
  EXPECT_FLOAT_EQ(Time::FrameSeconds(0.2), 0.2f);
  EXPECT_FLOAT_EQ(Time::FrameSeconds(3.0), Time::LONGEST_FRAME);
  EXPECT_FLOAT_EQ(Time::FrameSeconds(-1.0), 0.0f);
  struct Counter : Component {
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
  };
  // This test does not use the fixture, so it sets the time scale itself.
  Time::SetTimeScale(1);
  Scene scene;
  auto* counter = scene.CreateObject("Counter")->AddComponent<Counter>();
  scene.Start();
  scene.Tick(1.0f / 60.0f);  // the first frame
  counter->steps = 0;
  // Game time is read from a static clock, so only the difference over the tick is compared.
  const double before = Time::GameTime();
  scene.Tick(Time::LONGEST_FRAME);
  EXPECT_NEAR(Time::GameTime() - before, Time::LONGEST_FRAME, 1e-4);
  // 12 or 13 steps, by what the first frame left over: not the 8 of a cut frame.
  EXPECT_GE(counter->steps, static_cast<int>(Time::LONGEST_FRAME / Time::FIXED_DELTA_TIME) - 1);
}
