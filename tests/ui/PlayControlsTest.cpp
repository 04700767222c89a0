// The game screen's UNDO, RESTART and HINT, played through real taps on the screen controls and
// the tubes: undone boards come back exactly, a risen tube stays risen, restart asks first, and
// hints followed one after another win from any board that still can.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "autoplay/Solver.h"
#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "levels/LevelLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UILabel.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"
#include "support/TestGame.h"
#include "ui/PlayControls.h"
#include "ui/PointingHand.h"

namespace {
// Five tubes, two of them empty, three colours of four: room for many moves that sort nothing.
std::string RoomyLevel() {
  LevelShape shape;
  shape.active = 5;
  shape.empty = 2;
  shape.perColor = 4;
  shape.colors = "E63946,F4A261,3A86FF";
  shape.modifiers = "+1,+1,+2,+2,+3";
  shape.enemies = 8;
  return LevelDocument({shape});
}

// Three colours of three in five tubes; two tubes bring 9 extra meeples, three bring 1. Sorting
// two of the weak tubes leaves at most 6 + 6 + 30 = 42 meeples against 60 enemies.
std::string LosableLevel() {
  LevelShape shape;
  shape.active = 5;
  shape.empty = 2;
  shape.perColor = 3;
  shape.colors = "E63946,F4A261,3A86FF";
  shape.modifiers = "+1,+1,+1,+9,+9";
  shape.enemies = 60;
  return LevelDocument({shape});
}

// Closes a test advert in the way, as a player would, and presses PLAY.
bool Start(TestGame& game) {
  game.Frames(1);
  if (SceneObject* close = UIInput::FindControl(game.GetScene(), "AdCloseButton"); close && UIInput::IsTappable(*close))
    game.PressControl("AdCloseButton");
  return game.PressControl("PlayButton");
}

PlayControls& Controls(TestGame& game) {
  SceneObject* screen = game.GetScene().Find("GameScreen");
  return *screen->GetComponent<PlayControls>();
}

bool Idle(TestGame& game) { return game.Settled() && !game.Selection().AnyMeepleMoving(); }

// Idle, and one frame more: the controls show what they allow from the frame after a walk ends.
bool WaitIdle(TestGame& game) {
  if (!game.RunUntil([&] { return Idle(game); })) return false;
  game.Frames(1);
  return true;
}

// Every tube's meeples, in order, and where each stands.
struct Snapshot {
  std::vector<std::vector<SceneObject*>> meeples;
  std::vector<std::vector<glm::vec3>> places;
};

Snapshot Take(TestGame& game) {
  Snapshot s;
  for (Tube* tube : game.ActiveTubes()) {
    // A risen tube's meeples are on their way out, not on the board.
    if (tube->IsRaised()) {
      s.meeples.emplace_back();
      s.places.emplace_back();
      continue;
    }
    s.meeples.push_back(tube->MeeplesInTube());
    std::vector<glm::vec3> places;
    for (SceneObject* m : tube->MeeplesInTube()) places.push_back(m->Position());
    s.places.push_back(places);
  }
  return s;
}

void ExpectSame(const Snapshot& a, const Snapshot& b, const std::string& what) {
  ASSERT_EQ(a.meeples, b.meeples) << what;
  for (std::size_t t = 0; t < a.places.size(); ++t)
    for (std::size_t i = 0; i < a.places[t].size(); ++i)
      EXPECT_LT(glm::distance(a.places[t][i], b.places[t][i]), 1e-3f) << what << ": tube " << t << " place " << i;
}

// The k-th move (in a fixed order) that the game takes and that sorts no tube.
bool QuietMove(TestGame& game, int k) {
  Board board;
  if (!Controls(game).ReadBoard(board)) return false;
  std::vector<Move> moves;
  const std::vector<int> none;
  for (int from = 0; from < static_cast<int>(board.tubes.size()); ++from)
    for (int to = 0; to < static_cast<int>(board.tubes.size()); ++to) {
      Board trial = board;
      if (Solver::Apply(trial, {from, to}, &none)) moves.push_back({from, to});
    }
  if (moves.empty()) return false;
  const Move m = moves[static_cast<std::size_t>(k * 7 + 3) % moves.size()];
  const auto tubes = game.ActiveTubes();
  return game.PlayMove(tubes[static_cast<std::size_t>(m.from)], tubes[static_cast<std::size_t>(m.to)]);
}

bool PressUndo(TestGame& game) {
  if (!WaitIdle(game)) return false;
  if (!game.PressControl("UndoButton")) return false;
  return game.RunUntil([&] { return Idle(game); });
}

// Presses HINT and taps where the hand points until the move is made; false when no hint came.
bool FollowOneHint(TestGame& game) {
  PlayControls& controls = Controls(game);
  if (!WaitIdle(game)) return false;
  if (!game.PressControl("HintButton") || !controls.HintShowing()) return false;
  PointingHand& hand = *game.GetScene().Find("PointingHand")->GetComponent<PointingHand>();
  for (int tap = 0; tap < 2; ++tap) {
    if (!game.RunUntil([&] { return hand.PointedTube() != nullptr; }, 300)) return false;
    game.TapTube(hand.PointedTube());
    if (tap == 0 && !game.RunUntil([&] { return !game.Selection().AnyMeepleMoving(); })) return false;
  }
  return game.RunUntil([&] { return Idle(game) && !controls.HintShowing(); });
}

bool Shown(TestGame& game, const char* name) {
  SceneObject* o = game.GetScene().Find(name);
  return o && o->ActiveInHierarchy();
}
}  // namespace

TEST(PlayControlsTest, UndoReturnsTheBoardExactlyAfterOneThreeAndTenMoves) {
  for (int moves : {1, 3, 10}) {
    TestGame game(RoomyLevel(), 5, 1080, 1920, false);
    ASSERT_TRUE(Start(game));
    EXPECT_FALSE(game.Selection().CanUndo()) << "nothing to take back at the start";
    const Snapshot start = Take(game);
    std::vector<Snapshot> before;
    for (int i = 0; i < moves; ++i) {
      before.push_back(Take(game));
      ASSERT_TRUE(QuietMove(game, i)) << moves << " moves, move " << i;
    }
    for (int i = moves - 1; i >= 0; --i) {
      ASSERT_TRUE(PressUndo(game)) << moves << " moves, undo " << i;
      ExpectSame(before[static_cast<std::size_t>(i)], Take(game), std::to_string(moves) + " moves, undo to " + std::to_string(i));
    }
    ExpectSame(start, Take(game), "back at the start");
    EXPECT_FALSE(game.Selection().CanUndo());
    EXPECT_FALSE(game.PressControl("UndoButton")) << "shown disabled";
  }
}

TEST(PlayControlsTest, UndoWaitsForWalkingMeeplesAndPutsASelectionBack) {
  TestGame game(RoomyLevel(), 5, 1080, 1920, false);
  ASSERT_TRUE(Start(game));
  ASSERT_TRUE(QuietMove(game, 0));
  const Snapshot settled = Take(game);
  // A meeple on its way to the pop point: nothing can be taken back until it stands.
  Tube* from = nullptr;
  for (Tube* tube : game.ActiveTubes())
    if (!tube->MeeplesInTube().empty()) from = tube;
  game.TapTube(from);
  ASSERT_TRUE(game.Selection().AnyMeepleMoving());
  EXPECT_FALSE(game.PressControl("UndoButton"));
  ASSERT_TRUE(game.RunUntil([&] { return !game.Selection().AnyMeepleMoving(); }));
  // Waiting at the pop point, it walks back into its tube; the move before is still there.
  game.Frames(1);
  ASSERT_TRUE(game.PressControl("UndoButton"));
  ASSERT_TRUE(WaitIdle(game));
  ExpectSame(settled, Take(game), "the selection put back");
  EXPECT_TRUE(game.Selection().CanUndo());
}

TEST(PlayControlsTest, UndoStopsAtTheLastSortedTube) {
  TestGame game(RoomyLevel(), 5, 1080, 1920, false);
  ASSERT_TRUE(Start(game));
  ASSERT_TRUE(QuietMove(game, 0));
  // Follow the solver until the first tube rises.
  Board board;
  ASSERT_TRUE(Controls(game).ReadBoard(board));
  const Plan plan = Solver::Solve(board);
  ASSERT_TRUE(plan.solved);
  for (const Move& m : plan.moves) {
    const auto tubes = game.ActiveTubes();
    ASSERT_TRUE(game.PlayMove(tubes[static_cast<std::size_t>(m.from)], tubes[static_cast<std::size_t>(m.to)]));
    ASSERT_TRUE(game.RunUntil([&] { return Idle(game); }));
    bool risen = false;
    for (Tube* t : game.ActiveTubes()) risen = risen || t->IsRaised();
    if (risen) break;
  }
  EXPECT_FALSE(game.Selection().CanUndo()) << "a risen tube's meeples are gone for good";
  const Snapshot afterRise = Take(game);
  EXPECT_FALSE(game.PressControl("UndoButton"));
  game.Frames(5);
  ExpectSame(afterRise, Take(game), "refused undo");
  // A move made after the rise can be taken back, but no further.
  ASSERT_TRUE(QuietMove(game, 1));
  ASSERT_TRUE(PressUndo(game));
  ExpectSame(afterRise, Take(game), "back to the rise");
  EXPECT_FALSE(game.Selection().CanUndo());
}

TEST(PlayControlsTest, RestartAsksThenRebuildsAndReports) {
  TestGame game(RoomyLevel(), 5, 1080, 1920, false);
  ASSERT_TRUE(Start(game));
  ASSERT_TRUE(QuietMove(game, 0));
  ASSERT_TRUE(WaitIdle(game));
  const Snapshot played = Take(game);
  int restarts = 0;
  struct Counter {
    int* n;
    void Count() { ++*n; }
  } counter{&restarts};
  EventsManager::LevelRestartEvent.Subscribe(&counter, &Counter::Count);

  ASSERT_TRUE(game.PressControl("GameRestartButton"));
  EXPECT_TRUE(Shown(game, "ConfirmPanel"));
  EXPECT_EQ(restarts, 0) << "one tap only asks";
  ASSERT_TRUE(game.PressControl("ConfirmBackButton"));
  EXPECT_FALSE(Shown(game, "ConfirmPanel"));
  ExpectSame(played, Take(game), "kept playing");

  ASSERT_TRUE(game.PressControl("GameRestartButton"));
  ASSERT_TRUE(game.PressControl("ConfirmRestartButton"));
  EventsManager::LevelRestartEvent.Unsubscribe(&counter, &Counter::Count);
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(Shown(game, "StartScreen"));
  EXPECT_NE(AnalyticsLog::Shared().RecentLines().back().find(R"("event":"level_restart")"), std::string::npos);
  // A fresh build: new meeples, nothing to take back.
  for (Tube* tube : game.ActiveTubes())
    for (SceneObject* m : tube->MeeplesInTube())
      for (const auto& old : played.meeples) EXPECT_EQ(std::find(old.begin(), old.end(), m), old.end());
  EXPECT_FALSE(game.Selection().CanUndo());
}

TEST(PlayControlsTest, FollowingEveryHintWinsFromBoardsThatCanStillWin) {
  struct Case {
    const char* what;
    bool shipped;
    int level;
    int quietMoves;
  };
  const Case cases[] = {
      {"level 1 as built", true, 1, 0},
      {"level 1 after two moves", true, 1, 2},
      {"a roomy level after five moves", false, 1, 5},
      {"level 30 after three moves", true, 30, 3},
      {"level 60 after four moves", true, 60, 4},
  };
  for (const Case& c : cases) {
    TestGame game(c.shipped ? std::string{} : RoomyLevel(), 11, 1080, 1920, false);
    game.Store().SetInt("Level", c.level);
    game.Store().SetInt("Coins", 1000);
    game.Store().SetInt("GuideSeen", 99);
    ASSERT_TRUE(Start(game)) << c.what;
    for (int i = 0; i < c.quietMoves; ++i) ASSERT_TRUE(QuietMove(game, i)) << c.what;
    int hints = 0;
    while (!Shown(game, "WinScreen") && !Shown(game, "LoseScreen") && hints < 120) {
      if (game.Loader().PlayerMeeplesCreated().empty() && hints > 0) break;
      bool anyLeft = false;
      for (Tube* t : game.ActiveTubes()) anyLeft = anyLeft || (!t->IsRaised() && !t->MeeplesInTube().empty());
      if (!anyLeft) break;
      ASSERT_TRUE(FollowOneHint(game)) << c.what << ", hint " << hints;
      ++hints;
    }
    // Every meeple out of its tube: the clash comes, no control may act on the board now.
    game.Frames(2);
    if (Shown(game, "GameScreen")) {
      EXPECT_FALSE(game.PressControl("HintButton")) << c.what;
      EXPECT_FALSE(game.PressControl("GameRestartButton")) << c.what;
    }
    ASSERT_TRUE(game.RunUntil([&] { return Shown(game, "WinScreen") || Shown(game, "LoseScreen"); }, 6000)) << c.what;
    EXPECT_TRUE(Shown(game, "WinScreen")) << c.what << " after " << hints << " hints";
  }
}

TEST(PlayControlsTest, HintsAreFreeThriceThenCostCoins) {
  TestGame game(RoomyLevel(), 3, 1080, 1920, false);
  game.Store().SetInt("Coins", 7);
  game.Store().SetInt("GuideSeen", 99);
  ASSERT_TRUE(Start(game));
  UILabel& price = *game.GetScene().Find("HintPrice")->GetComponent<UILabel>();
  for (int i = 0; i < PlayControls::FREE_HINTS; ++i) {
    game.Frames(1);
    EXPECT_EQ(price.text, "FREE x" + std::to_string(PlayControls::FREE_HINTS - i));
    ASSERT_TRUE(FollowOneHint(game)) << i;
  }
  game.Frames(1);
  EXPECT_EQ(price.text, std::to_string(PlayControls::HINT_PRICE) + " COINS");
  ASSERT_TRUE(FollowOneHint(game));
  EXPECT_EQ(game.Store().GetInt("Coins", 0), 7 - PlayControls::HINT_PRICE);
  EXPECT_EQ(game.GetScene().Find("CoinAmount")->GetComponent<UILabel>()->text, std::to_string(7 - PlayControls::HINT_PRICE));
  EXPECT_EQ(game.Store().GetInt("HintsUsed", 0), PlayControls::FREE_HINTS + 1);

  // Out of coins: the button is shown disabled.
  game.Store().SetInt("Coins", PlayControls::HINT_PRICE - 1);
  ASSERT_TRUE(WaitIdle(game));
  EXPECT_FALSE(game.PressControl("HintButton"));
}

TEST(PlayControlsTest, AHintOnALostBoardSaysSoAndOffersRestart) {
  TestGame game(LosableLevel(), 3, 1080, 1920, false);
  game.Store().SetInt("Coins", 7);
  game.Store().SetInt("GuideSeen", 99);
  ASSERT_TRUE(Start(game));
  // Sort the weak tubes on purpose: the worst plan, until two of them have risen.
  ASSERT_TRUE(game.RunUntil([&] { return Idle(game); }));
  Board board;
  ASSERT_TRUE(Controls(game).ReadBoard(board));
  SolverOptions worst;
  worst.strategy = Strategy::WORST;
  const Plan plan = Solver::Solve(board, worst);
  ASSERT_TRUE(plan.solved);
  for (const Move& m : plan.moves) {
    int risen = 0;
    for (Tube* t : game.ActiveTubes()) risen += t->IsRaised();
    if (risen >= 2) break;
    const auto tubes = game.ActiveTubes();
    ASSERT_TRUE(game.PlayMove(tubes[static_cast<std::size_t>(m.from)], tubes[static_cast<std::size_t>(m.to)]));
    ASSERT_TRUE(game.RunUntil([&] { return Idle(game); }));
  }
  const int coins = game.Store().GetInt("Coins", 0);
  ASSERT_TRUE(WaitIdle(game));
  ASSERT_TRUE(game.PressControl("HintButton"));
  EXPECT_FALSE(Controls(game).HintShowing());
  EXPECT_TRUE(Shown(game, "ConfirmPanel"));
  EXPECT_NE(game.GetScene().Find("ConfirmText")->GetComponent<UILabel>()->text.find("cannot win"), std::string::npos);
  EXPECT_TRUE(UIInput::IsTappable(*UIInput::FindControl(game.GetScene(), "ConfirmRestartButton")));
  EXPECT_EQ(game.Store().GetInt("Coins", 0), coins) << "no charge for a lost board";
  EXPECT_EQ(game.Store().GetInt("HintsUsed", 0), 0);
  ASSERT_TRUE(game.PressControl("ConfirmRestartButton"));
  EXPECT_TRUE(Shown(game, "StartScreen"));
}

TEST(PlayControlsTest, TheFirstLevelShowsItsFirstTapsOnceAndRemembersIt) {
  {
    TestGame game({}, 1, 1080, 1920, false);  // a new player on the shipped level 1
    ASSERT_TRUE(Start(game));
    PointingHand& hand = *game.GetScene().Find("PointingHand")->GetComponent<PointingHand>();
    for (int move = 0; move < PlayControls::GUIDED_MOVES; ++move) {
      ASSERT_TRUE(game.RunUntil([&] { return hand.PointedTube() != nullptr; }, 300)) << move;
      Tube* from = hand.PointedTube();
      game.TapTube(from);
      ASSERT_TRUE(game.RunUntil([&] { return hand.PointedTube() != nullptr && hand.PointedTube() != from; }, 300));
      ASSERT_TRUE(game.RunUntil([&] { return !game.Selection().AnyMeepleMoving(); }));
      game.TapTube(hand.PointedTube());
      ASSERT_TRUE(game.RunUntil([&] { return Idle(game); }));
    }
    game.Frames(30);
    EXPECT_EQ(hand.PointedTube(), nullptr) << "the guide is over";
    EXPECT_EQ(game.Store().GetInt("GuideSeen", 0), 1);
    EXPECT_EQ(game.Store().GetInt("HintsUsed", 0), 0) << "the guide is no hint";
  }
  // Seen before: a new start of the game does not show it again.
  TestGame again({}, 1, 1080, 1920, false);
  again.Store().SetInt("GuideSeen", 1);
  ASSERT_TRUE(Start(again));
  again.Frames(60);
  EXPECT_FALSE(Shown(again, "PointingHand"));
}

// The hand comes from below: the tube's meeples and its modifier label stay above all of the
// drawn hand, and a tap where the fingertip is, at any moment of its bob, takes the tube's meeple.
TEST(PlayControlsTest, TheHandPointsFromBelowWhereATapCountsAndLeavesTheLabelInSight) {
  TestGame game({}, 1, 1080, 1920, false);  // a new player on the shipped level 1: the guide
  ASSERT_TRUE(Start(game));
  PointingHand& hand = *game.GetScene().Find("PointingHand")->GetComponent<PointingHand>();
  ASSERT_TRUE(game.RunUntil([&] { return hand.PointedTube() != nullptr; }, 300));
  Tube* tube = hand.PointedTube();
  const UIRect& rect = *hand.gameObject->GetComponent<UIRect>();
  const Camera& camera = *Camera::Main();
  std::vector<glm::vec2> inSight{glm::vec2(camera.WorldToScreenPoint(tube->modifierText->gameObject->Position()))};
  for (SceneObject* m : tube->MeeplesInTube()) inSight.push_back(glm::vec2(camera.WorldToScreenPoint(m->Position())));
  // Over a whole bob: the fingertip (the pivot) at its lowest, and the picture as drawn, turned
  // about the pivot by the object's rotation.
  glm::vec2 lowest(0.0f, 1e9f);
  float highestY = -1e9f;
  std::vector<bool> covered(inSight.size(), false);
  for (int frame = 0; frame < 90; ++frame) {
    const UIRectangle r = rect.ScreenRect();
    const glm::vec2 tip = r.Min() + rect.pivot * glm::vec2(r.width, r.height);
    if (tip.y < lowest.y) lowest = tip;
    highestY = std::max(highestY, tip.y);
    const glm::vec3 x = hand.gameObject->localRotation * glm::vec3(1, 0, 0);
    const float angle = std::atan2(x.y, x.x), c = std::cos(angle), s = std::sin(angle);
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec2& corner : {r.Min(), r.Max(), glm::vec2(r.x, r.y + r.height), glm::vec2(r.x + r.width, r.y)}) {
      const glm::vec2 d = corner - tip;
      const glm::vec2 turned = tip + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
      low = glm::min(low, turned);
      high = glm::max(high, turned);
    }
    for (std::size_t i = 0; i < inSight.size(); ++i) {
      const glm::vec2 p = inSight[i];
      covered[i] = covered[i] || (p.x > low.x && p.x < high.x && p.y > low.y && p.y < high.y);
    }
    game.Frames(1);
  }
  ASSERT_GT(highestY - lowest.y, 1.0f) << "the hand bobs";
  EXPECT_FALSE(covered[0]) << "the modifier label is under the hand";
  for (std::size_t i = 1; i < covered.size(); ++i) EXPECT_FALSE(covered[i]) << "meeple " << i - 1 << " is under the hand";
  ASSERT_FALSE(tube->MeeplesInTube().empty());
  const Meeple* last = tube->MeeplesInTube().back()->GetComponent<Meeple>();
  Input::QueuePress(lowest);
  game.Frames(2);
  EXPECT_EQ(game.Selection().ActiveMeeple(), last) << "a tap at the fingertip takes the tube's last meeple";
}
