// Figure animation: idle and dance choices, the death fly-off and its timing, the bar.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/BarAnimatorScript.h"
#include "battle/MeepleAnimatorScript.h"
#include "core/EventsManagerExtension.h"
#include "platform/Handle.h"
#include "platform/Motion.h"
#include "platform/Random.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "support/FigureScene.h"

namespace {
MeepleAnimatorScript* Script(SceneObject* f) { return f->GetComponent<MeepleAnimatorScript>(); }
Animator* Anim(SceneObject* f) { return f->GetComponent<Animator>(); }
// The renderer is searched for below the figure as well, while the script and the animator have to
// sit on the figure object itself.
MeshRenderer* Body(SceneObject* f) { return f->GetComponentInChildren<MeshRenderer>(); }
}  // namespace

TEST(FigureAnimation, StartsInOneOfThreeIdlePosesAndDancesOneOfThreeDances) {
  // The fixed seed repeats the same picks on each run. With three even choices, 80 figures miss
  // one of them with a chance of about 3 * (2/3)^80, so the exact set comparisons below are
  // stable, and they also reject a fourth value such as index 0.
  Random::Seed(21);
  FigureScene s;
  std::set<std::string> idles, dances, idleIndices;
  for (int i = 0; i < 80; ++i) {
    SceneObject* f = s.MakeMeeple();
    idles.insert(Anim(f)->CurrentStateName());
    Script(f)->PlayAnimation(false);
    idleIndices.insert(std::to_string(Anim(f)->GetInteger("IdleIndex")));
    // The dance state is read with no frame in between, so the call itself has to switch the
    // state. Run, in the next test, is given a frame first.
    Script(f)->PlayDanceAnimation();
    dances.insert(Anim(f)->CurrentStateName());
  }
  EXPECT_EQ(idles, (std::set<std::string>{"Idle1", "Idle2", "Idle3"}));
  EXPECT_EQ(dances, (std::set<std::string>{"Dance1", "Dance2", "Dance3"}));
  EXPECT_EQ(idleIndices, (std::set<std::string>{"1", "2", "3"}));
}

TEST(FigureAnimation, RunsWhileRunIsSetAndIdlesAgainAfterwards) {
  FigureScene s;
  SceneObject* f = s.MakeMeeple();
  Script(f)->PlayAnimation(true);
  s.Frames(1);
  EXPECT_EQ(Anim(f)->CurrentStateName(), "Run");
  Script(f)->PlayAnimation(false);
  s.Frames(1);
  // The expected name is built from the index the animator holds now, so an index of 2 asks for
  // "Idle2" and the test holds for whichever pose was picked.
  EXPECT_EQ(Anim(f)->CurrentStateName(), "Idle" + std::to_string(Anim(f)->GetInteger("IdleIndex")));
}

TEST(FigureAnimation, ADyingFigureDoesNotDance) {
  FigureScene s;
  SceneObject* f = s.MakeMeeple();
  // No frame runs between the two calls, so death has to take hold inside its own call for the
  // dance request to be refused.
  Script(f)->PlayDeathAnimation();
  Script(f)->PlayDanceAnimation();
  EXPECT_EQ(Anim(f)->CurrentStateName(), "Death");
  EXPECT_FALSE(f->GetComponent<BoxCollider>()->Enabled()) << "no further contacts";
}

TEST(FigureAnimation, WithNoFadeTimeTheFigureStaysPutForItsAlphaOverFiveSeconds) {
  FigureScene s;
  SceneObject* f = s.MakeMeeple({2, 0, 3});
  Script(f)->fadeDuration = 0;
  // The handle turns false once the figure is destroyed, whereas the raw pointer f would dangle.
  // The loop therefore tests the handle before each use of f.
  Handle<SceneObject> figure(f);
  s.Frames(1);  // the death starts inside a frame of 1/60 s, as in play
  Body(f)->material.color = Color(1, 0, 0, 1);
  Script(f)->PlayDeathAnimation();
  int frames = 0;
  // The cap ends the loop for a figure that never goes; the count of 100 then fails the upper
  // bound below.
  while (figure && frames < 100) {
    EXPECT_TRUE(PositionEquals(f->Position(), {2, 0, 3}));
    EXPECT_EQ(Anim(f)->CurrentStateName(), "Death");
    s.Frames(1);
    ++frames;
  }
  // An opaque colour: 0.2 seconds, twelve frames of 1/60 s (one more for rounding).
  EXPECT_GE(frames, 11);
  EXPECT_LE(frames, 13);
}

TEST(FigureAnimation, FliesToAWholeOffsetThreeOrFourUpFadesThenGoes) {
  Random::Seed(5);
  FigureScene s;
  std::set<int> dxs, dys, dzs;
  for (int i = 0; i < 40; ++i) {
    const glm::vec3 start(0.5f, 0.0f, -1.0f);
    SceneObject* f = s.MakeMeeple(start);
    // Despite the value of 5, the figure has to be gone within the 200 frames below, about 3.3
    // seconds at 1/60 s each.
    Script(f)->fadeDuration = 5.0f;
    Handle<SceneObject> figure(f);
    MeshRenderer* body = Body(f);
    Script(f)->PlayDeathAnimation();
    glm::vec3 last = f->Position();
    int arrivedFrame = -1;
    for (int frame = 0; frame < 200 && figure; ++frame) {
      s.Frames(1);
      // This check comes before f and body are touched, since both point into the destroyed figure
      // from here on.
      if (!figure) {
        EXPECT_EQ(frame, arrivedFrame + 2) << "destroyed one frame after it faded";
        break;
      }
      const glm::vec3 now = f->Position();
      // Arrival shows only one frame late, when the position repeats. If the last move is in frame
      // 30, frame 31 sets arrivedFrame to 30 and checks the fade, and frame 32 finds the figure
      // gone. A standstill in frame 0 gives -1, which still counts as not arrived.
      if (arrivedFrame < 0 && PositionEquals(now, last)) arrivedFrame = frame - 1;
      if (arrivedFrame >= 0 && frame == arrivedFrame + 1) {
        EXPECT_EQ(body->material.color.a, 0.0f);
        EXPECT_FALSE(body->castShadows);
      }
      last = now;
    }
    EXPECT_FALSE(figure) << "gone within the frames given";
    // The figure no longer exists here, so its end point comes from the last position the loop
    // saved.
    const glm::vec3 d = last - start;
    const float rx = std::round(d.x), ry = std::round(d.y), rz = std::round(d.z);
    EXPECT_NEAR(d.x, rx, 1e-4f);
    EXPECT_NEAR(d.y, ry, 1e-4f);
    EXPECT_NEAR(d.z, rz, 1e-4f);
    dxs.insert(static_cast<int>(rx));
    dys.insert(static_cast<int>(ry));
    dzs.insert(static_cast<int>(rz));
  }
  // Forty flights need not hit each of the ten x or eight z offsets, so those are only checked for
  // range. Both heights have to occur.
  EXPECT_GE(*dxs.begin(), -5);
  EXPECT_LE(*dxs.rbegin(), 4);
  EXPECT_EQ(dys, (std::set<int>{3, 4}));
  EXPECT_GE(*dzs.begin(), -4);
  EXPECT_LE(*dzs.rbegin(), 3);
}

TEST(Bar, OpensAtTheFinishAndRestsAfterALevelLoad) {
  Scene scene;
  SceneObject* bar = scene.CreateObject("Bar");
  Animator* animator = bar->AddComponent<Animator>();
  animator->controller = BarController();
  bar->AddComponent<BarAnimatorScript>();
  scene.Start();
  // Both bar states are read right after their event without a frame, so the change has to happen
  // inside the event call.
  EventsManagerExtension::OnFinish();
  EXPECT_EQ(animator->CurrentStateName(), "BarHandleAnimationOpen");
  EventsManager::OnLevelLoaded();
  EXPECT_EQ(animator->CurrentStateName(), "Empty");
}
