// Taps through the real input path (ray casts from the camera) and the arrows they show.
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "puzzle/ArrowsSynch.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"
#include "support/TestGame.h"

namespace {
// Two full tubes of three and an empty one.
std::string TwoFullAndASpare() {
  LevelShape shape;
  shape.active = 3;
  shape.empty = 1;
  shape.perColor = 3;
  return LevelDocument({shape});
}

float Alpha(SceneObject* arrow) { return arrow->GetComponent<MeshRenderer>()->material.color.a; }
// Fades overshoot instead of stopping at their limits, so a finished fade-in lies above 1 and a
// finished fade-out at or below 0. An arrow still fading is neither Shown nor Hidden.
bool Shown(SceneObject* arrow) { return Alpha(arrow) > 1.0f; }
bool Hidden(SceneObject* arrow) { return Alpha(arrow) <= 0.0f; }

struct Board {
  Tube* full = nullptr;
  Tube* other = nullptr;
  Tube* empty = nullptr;
};

// Sorts the three tubes by content in row order: the first filled one is full, the next is other.
// It fits only a level with two filled tubes, as a third would overwrite other.
Board Tubes(TestGame& t) {
  Board b;
  for (Tube* tube : t.ActiveTubes()) {
    if (tube->MeeplesInTube().empty())
      b.empty = tube;
    else if (!b.full)
      b.full = tube;
    else
      b.other = tube;
  }
  return b;
}

std::size_t Count(Tube* tube) { return tube->MeeplesInTube().size(); }
}  // namespace

TEST(Selection, TakesOutWalksAndPutsInThroughTaps) {
  TestGame t(TwoFullAndASpare(), 1);
  t.Frames(1);
  Board b = Tubes(t);
  ASSERT_TRUE(b.full && b.other && b.empty);

  t.TapTube(b.empty);
  EXPECT_EQ(t.Selection().ActiveMeeple(), nullptr) << "an empty tube gives nothing to select";

  // Read before the tap, because selecting takes the meeple off its tube's list and the count
  // drops from 3 to 2.
  Meeple* last = b.full->ReturnLastMeeple();
  t.TapTube(b.full);
  ASSERT_EQ(t.Selection().ActiveMeeple(), last);
  EXPECT_TRUE(last->IsMeepleMoving());
  EXPECT_EQ(Count(b.full), 2u);

  // Ignored while it walks to the pop point, and not remembered afterwards.
  t.TapTube(b.empty);
  ASSERT_TRUE(t.RunUntil([&] { return !last->IsMeepleMoving(); }));
  // A few more frames give a remembered tap the time to show itself.
  t.Frames(5);
  EXPECT_EQ(t.Selection().ActiveMeeple(), last);
  EXPECT_EQ(Count(b.empty), 0u);
  EXPECT_FALSE(b.empty->MeepleIsMoving());

  // A full tube keeps the selection and its entry arrows.
  t.Frames(10);
  ASSERT_TRUE(Shown(b.empty->entryArrow));
  t.TapTube(b.other);
  EXPECT_EQ(t.Selection().ActiveMeeple(), last);
  t.Frames(10);
  EXPECT_TRUE(Shown(b.empty->entryArrow));

  // Into the empty tube: the target is busy and takes no tap until the meeple stands in it.
  t.TapTube(b.empty);
  // The selection is dropped at the tap, not on arrival; from then on the walk is tracked by the
  // target tube.
  EXPECT_EQ(t.Selection().ActiveMeeple(), nullptr);
  EXPECT_TRUE(b.empty->MeepleIsMoving());
  t.TapTube(b.empty);
  EXPECT_EQ(t.Selection().ActiveMeeple(), nullptr) << "a tube a meeple walks into gives nothing";
  ASSERT_TRUE(t.RunUntil([&] { return !b.empty->MeepleIsMoving(); }));
  EXPECT_EQ(Count(b.empty), 1u);
  EXPECT_EQ(b.empty->ReturnLastMeeple(), last);
  // One meeple of three does not make a sorted tube, so the arrival must not raise it.
  EXPECT_FALSE(b.empty->IsRaised());
}

TEST(Selection, ATapOnTheTubeItCameFromSendsTheMeepleBack) {
  TestGame t(TwoFullAndASpare(), 2);
  t.Frames(1);
  Board b = Tubes(t);
  ASSERT_TRUE(b.full && b.other && b.empty);
  Meeple* last = b.full->ReturnLastMeeple();
  // With the same tube as source and target, the move must end with all three meeples and the same
  // one last.
  ASSERT_TRUE(t.PlayMove(b.full, b.full));
  EXPECT_EQ(Count(b.full), 3u);
  EXPECT_EQ(b.full->ReturnLastMeeple(), last);
}

TEST(Arrows, ExitWhereAMeepleCanLeaveEntryWhereItCanGoNeitherOnARaisedTube) {
  TestGame t(TwoFullAndASpare(), 3);
  // A fade-in gains 10/60 a frame and passes 1 in about seven frames, so twelve let it finish.
  t.Frames(12);
  Board b = Tubes(t);
  ASSERT_TRUE(b.full && b.other && b.empty);
  EXPECT_TRUE(Shown(b.full->exitArrow));
  EXPECT_TRUE(Shown(b.other->exitArrow));
  EXPECT_TRUE(Hidden(b.empty->exitArrow)) << "an empty tube never gets an exit arrow";
  for (Tube* tube : {b.full, b.other, b.empty}) EXPECT_TRUE(Hidden(tube->entryArrow));

  t.TapTube(b.full);
  t.Frames(3);
  // The empty tube's exit arrow was hidden already and meets this without fading.
  for (Tube* tube : {b.full, b.other, b.empty}) EXPECT_LT(Alpha(tube->exitArrow), 1.0f) << "all arrows fade out";
  Meeple* selected = t.Selection().ActiveMeeple();
  ASSERT_TRUE(t.RunUntil([&] { return !selected->IsMeepleMoving(); }));
  t.Frames(12);
  EXPECT_TRUE(Shown(b.full->entryArrow)) << "the tube it came from has a free place";
  EXPECT_TRUE(Shown(b.empty->entryArrow));
  EXPECT_TRUE(Hidden(b.other->entryArrow)) << "a full tube never gets an entry arrow";
  for (Tube* tube : {b.full, b.other, b.empty}) EXPECT_TRUE(Hidden(tube->exitArrow));

  // A raised tube gets neither.
  for (SceneObject* m : b.other->MeeplesInTube()) m->GetComponent<Meeple>()->SetTeamColor(Color(0, 1, 0, 1));
  // Painting alone raises nothing here; this call runs the sorted test that does.
  b.other->MeepleSet();
  ASSERT_TRUE(b.other->IsRaised());
  // The entry arrows had settled before the tube rose, so they are asked for again with the raised
  // tube in the row.
  t.Selection().ActivateEntryArrows();
  t.Frames(12);
  EXPECT_TRUE(Hidden(b.other->entryArrow));
  const std::vector<Tube*> tubes = t.Selection().ActiveTubesForArrows();
  t.Selection().SetActiveTubes(tubes);  // drops the selection and shows the exit arrows
  t.Frames(12);
  EXPECT_TRUE(Hidden(b.other->exitArrow));
  // This tube still holds two meeples. Its arrow proves that the exit arrows did come on, so the
  // hidden one above was really left out.
  EXPECT_TRUE(Shown(b.full->exitArrow));
}

TEST(Arrows, ASecondSelectionDuringAWalkGetsEntryArrowsWhenTheWalkEnds) {
  TestGame t(TwoFullAndASpare(), 4);
  t.Frames(1);
  Board b = Tubes(t);
  ASSERT_TRUE(b.full && b.other && b.empty);
  t.TapTube(b.full);
  Meeple* first = t.Selection().ActiveMeeple();
  ASSERT_TRUE(t.RunUntil([&] { return !first->IsMeepleMoving(); }));
  t.TapTube(b.empty);
  ASSERT_TRUE(b.empty->MeepleIsMoving());
  t.TapTube(b.other);
  Meeple* second = t.Selection().ActiveMeeple();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  // Waits for the first meeple's arrival, the moment at which the arrows are chosen anew.
  ASSERT_TRUE(t.RunUntil([&] { return !b.empty->MeepleIsMoving(); }));
  t.Frames(12);
  EXPECT_TRUE(Shown(b.other->entryArrow));
  // This tube still has two meeples and would show an exit arrow if the end of the walk were
  // handled as though nothing was selected.
  EXPECT_TRUE(Hidden(b.full->exitArrow)) << "entry arrows, not exit arrows";
  EXPECT_TRUE(Hidden(b.empty->exitArrow));
}

TEST(Arrows, FadesEndJustPastTheirLimitsAndAFadeOutOnAHiddenArrowFreezesIt) {
  TestGame t(TwoFullAndASpare(), 5);
  t.Frames(1);
  Board b = Tubes(t);
  ASSERT_TRUE(b.full && b.other && b.empty);
  ArrowsSynch* arrow = b.full->exitArrow->GetComponent<ArrowsSynch>();
  MeshRenderer* image = arrow->ArrowImage();
  t.Frames(12);
  EXPECT_GT(image->material.color.a, 1.0f);
  // The last step can start just under 1 and adds 10/60, so the alpha ends below about 1.167; the
  // small extra allows for rounding.
  EXPECT_LT(image->material.color.a, 1.0f + 10.0f / 60.0f + 1e-4f) << "not clamped, but only one step past";
  arrow->FadeOut();
  t.Frames(2);
  const float midway = image->material.color.a;
  ASSERT_GT(midway, 0.0f);
  ASSERT_LT(midway, 1.0f);
  b.full->gameObject->SetActive(false);
  // With its tube inactive, the arrow can stop the running fade but cannot start a new one, and
  // making the tube active again does not resume the old one.
  arrow->FadeOut();
  b.full->gameObject->SetActive(true);
  t.Frames(5);
  // Exact equality is meant: a single fade step would change the value.
  EXPECT_EQ(image->material.color.a, midway) << "the running fade stopped and none started";
}
