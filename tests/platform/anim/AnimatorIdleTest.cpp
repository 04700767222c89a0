// An animator that skips its frames while its state cannot change keeps, to the bit, the clock of
// one that runs every frame: through frames of changing length, a pause, parameters changed
// before and after it in the frame loop (answered by a new state or not), a second layer, reads
// between and inside frames, and its object switched off and on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"

namespace {
std::shared_ptr<const AnimatorController> Controller(bool readsStateAndParameters) {
  auto c = std::make_shared<AnimatorController>();
  c->states = {{"Stand", "Stand", 1.3f, true}, {"Walk", "Walk", 0.7f, true}, {"Fall", "Fall", 0.9f, false}};
  c->defaultState = "Stand";
  const int walk = Animator::ParameterId("Walk");
  c->transition = [walk](const Animator& a) { return a.CurrentState() == 2 ? -1 : a.GetBool(walk) ? 1 : 0; };
  c->transitionReadsStateAndParameters = readsStateAndParameters;
  return c;
}

struct Caller : Component {
  std::function<void()> call;
  void OnFrame() override {
    if (call) call();
  }
};
}  // namespace

TEST(AnimatorIdle, KeepsTheClockOfAnAnimatorThatRunsEveryFrame) {
  Time::SetTimeScale(1);
  Scene scene;
  auto* early = scene.CreateObject("early")->AddComponent<Caller>();
  SceneObject* idleFigure = scene.CreateObject("idle");
  auto* idle = idleFigure->AddComponent<Animator>();
  idle->controller = Controller(true);
  SceneObject* busyFigure = scene.CreateObject("busy");
  auto* busy = busyFigure->AddComponent<Animator>();
  busy->controller = Controller(false);
  auto* late = scene.CreateObject("late")->AddComponent<Caller>();
  scene.Start();

  int compared = 0, idleFrames = 0;
  const auto same = [&](int frame) {
    for (int layer = 0; layer < 2; ++layer) {
      ASSERT_EQ(idle->CurrentStateName(layer), busy->CurrentStateName(layer)) << "frame " << frame;
      ASSERT_EQ(idle->StateSeconds(layer), busy->StateSeconds(layer)) << "frame " << frame << " layer " << layer;
      ASSERT_EQ(idle->CurrentNormalizedTime(layer), busy->CurrentNormalizedTime(layer)) << "frame " << frame;
    }
    ++compared;
  };
  const auto both = [&](const std::function<void(Animator&)>& f) {
    f(*idle);
    f(*busy);
  };
  for (int frame = 0; frame < 600; ++frame) {
    const float dt = frame < 150 ? 1 / 60.f : frame < 200 ? 1 / 30.f + static_cast<float>(frame) * 1e-5f : 1 / 60.f;
    if (frame == 250) Time::SetTimeScale(0);
    if (frame == 270) Time::SetTimeScale(0.5f);
    if (frame == 290) Time::SetTimeScale(1);
    early->call = nullptr;
    late->call = nullptr;
    if (frame % 97 == 10) early->call = [&] { both([](Animator& a) { a.SetBool("Walk", true); }); };
    if (frame % 89 == 30) late->call = [&] { both([](Animator& a) { a.SetBool("Walk", false); }); };
    if (frame % 61 == 5) early->call = [&, frame] { same(frame); };
    if (frame % 53 == 7) late->call = [&, frame] { same(frame); };
    // A parameter the transition does not read wakes the animator, which stays as it was.
    if (frame % 41 == 3) both([frame](Animator& a) { a.SetInteger("Mood", frame); });
    if (frame == 120) both([](Animator& a) { a.Play("Fall"); });
    if (frame == 160) both([](Animator& a) { a.Play("Stand"); });
    if (frame == 180) both([](Animator& a) { a.Play("Walk", 1, 0.25f); });
    if (frame == 330) both([](Animator& a) { a.gameObject->SetActive(false); });
    if (frame == 360) both([](Animator& a) { a.gameObject->SetActive(true); });
    if (frame == 420) both([](Animator& a) { a.gameObject->SetActive(false); });
    if (frame == 421) both([](Animator& a) { a.gameObject->SetActive(true); });
    scene.Tick(dt);
    if (idle->FrameIdle()) ++idleFrames;
    if (frame % 7 == 0 || frame > 590) same(frame);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(compared, 90);
  EXPECT_GT(idleFrames, 400) << "the idle animator should have skipped most frames";
  EXPECT_FALSE(busy->FrameIdle());
}
