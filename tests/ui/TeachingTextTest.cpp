// The teaching texts on the game screen: the help line goes after a few moves and stays gone
// across a restart of the game, hides during the clash, and level 2 tells once that tubes send
// different numbers.
#include <gtest/gtest.h>

#include "core/EventsManager.h"
#include "core/EventsManagerExtension.h"
#include "platform/store/MemorySettingsStore.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"
#include "support/TestGame.h"

namespace {
bool Showing(TestGame& t, const char* name) {
  SceneObject* o = t.GetScene().Find(name);
  return o && o->ActiveInHierarchy();
}

// The label's own switch, whichever screen is up (the clash ends on the win or lose screen).
bool Switched(TestGame& t, const char* name) {
  SceneObject* o = t.GetScene().Find(name);
  return o && o->ActiveSelf();
}

// One move through taps: the top meeple of one tube into another with room.
bool MoveOnce(TestGame& t) {
  Tube* from = nullptr;
  Tube* to = nullptr;
  for (Tube* tube : t.ActiveTubes())
    if (!from && !tube->MeeplesInTube().empty() && !tube->IsRaised()) from = tube;
  for (Tube* tube : t.ActiveTubes())
    if (tube != from && static_cast<int>(tube->MeeplesInTube().size()) < tube->MeeplesPerColor()) to = tube;
  if (!from || !to) return false;
  t.TapTube(from);
  Meeple* selected = t.Selection().ActiveMeeple();
  if (!selected || !t.RunUntil([&] { return !selected->IsMeepleMoving(); })) return false;
  t.TapTube(to);
  return t.RunUntil([&] { return !to->MeepleIsMoving(); });
}
}  // namespace

TEST(TeachingText, TheHelpLineGoesAfterAFewMovesAndDoesNotComeBack) {
  int stored = 0;
  {
    TestGame t({}, 5);
    t.Frames(2);
    EXPECT_TRUE(Showing(t, "HintLabel"));
    EXPECT_TRUE(Showing(t, "Who")) << "the counters say who they count";
    ASSERT_TRUE(MoveOnce(t));
    ASSERT_TRUE(MoveOnce(t));
    t.Frames(1);
    EXPECT_TRUE(Showing(t, "HintLabel")) << "two moves are not yet enough";
    ASSERT_TRUE(MoveOnce(t));
    t.Frames(1);
    EXPECT_FALSE(Showing(t, "HintLabel"));
    stored = t.Store().GetInt("TeachingSeen", 0);
  }
  // The game started again with what was stored.
  TestGame again({}, 5, 1080, 1920, false);
  again.Store().SetInt("TeachingSeen", stored);
  again.PressControl("PlayButton");
  again.Frames(2);
  EXPECT_TRUE(Showing(again, "GameScreen"));
  EXPECT_FALSE(Showing(again, "HintLabel"));
}

TEST(TeachingText, NothingTeachesDuringTheClashAndLevelTwoTellsOnceAboutTheNumbers) {
  LevelShape one, two;
  two.id = 2;
  TestGame t(LevelDocument({one, two}), 5);
  t.Frames(2);
  EXPECT_FALSE(Switched(t, "YieldsHintLabel")) << "level 1 is only about tapping";
  EventsManagerExtension::OnFinish();
  t.Frames(1);
  EXPECT_FALSE(Switched(t, "HintLabel")) << "never during the clash";

  EventsManager::OnLoadDevLevel(+1);
  t.Frames(2);
  EXPECT_TRUE(Switched(t, "HintLabel")) << "back with the next level";
  EXPECT_TRUE(Switched(t, "YieldsHintLabel"));
  EventsManagerExtension::OnFinish();
  t.Frames(1);
  EXPECT_FALSE(Switched(t, "YieldsHintLabel"));
  EventsManager::OnLevelRestart();
  t.Frames(2);
  EXPECT_FALSE(Switched(t, "YieldsHintLabel")) << "told once";
}
