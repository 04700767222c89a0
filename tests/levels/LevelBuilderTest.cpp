// The level builder on the real scene: shares and remainders, the colouring without a sorted
// run, the random choices of active, empty and modifier tubes in the order of their draws, the
// enemies and the paint events.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/EnemyMeeple.h"
#include "core/EventsManagerExtension.h"
#include "levels/LevelLoader.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"
#include "support/TestGame.h"

namespace {
// The meeples of the active, filled tubes in tube-list order, slot order within a tube.
std::vector<Meeple*> MeeplesInTubeOrder(TestGame& t) {
  std::vector<Meeple*> meeples;
  for (Tube* tube : t.ActiveTubes())
    for (SceneObject* object : tube->MeeplesInTube()) meeples.push_back(object->GetComponent<Meeple>());
  return meeples;
}

// Length of the longest stretch of neighbours with equal colour, 0 for an empty list. Tube borders
// do not restart the count: red, red in one tube and red, blue in the next give 3.
int LongestRun(const std::vector<Meeple*>& meeples) {
  int longest = 0, run = 0;
  for (std::size_t i = 0; i < meeples.size(); ++i) {
    run = i > 0 && ColorEquals(meeples[i]->TeamColor(), meeples[i - 1]->TeamColor()) ? run + 1 : 1;
    longest = std::max(longest, run);
  }
  return longest;
}

// Repeats the load bracket by hand on a running game. The flush frees destroyed objects at once
// instead of at a later tick, so figure pointers taken before a rebuild must not be used after it.
void Rebuild(TestGame& t) {
  EventsManager::OnStartLoadLevel();
  t.Loader().LoadLevel(1);
  EventsManager::OnLevelLoaded();
  t.GetScene().FlushDestroyed();
}
}  // namespace

TEST(LevelBuilder, SharesTheMeeplesAndGivesTheRemainderToTheLastFilledTube) {
  struct Case {
    int perColor;
    // The total over the filled tubes, rounded down, with the rest on the last: 3 colours of 4 are
    // 12 over 4 tubes, 3 each; 3 colours of 3 are 9, so 2 each and 2 + 1 in the last.
    std::vector<int> shares;  // per filled tube, in tube order
  };
  // Three colours, five active tubes, one empty: F = 4.
  for (const Case& c : {Case{4, {3, 3, 3, 3}}, Case{3, {2, 2, 2, 3}}}) {
    LevelShape shape;
    shape.active = 5;
    shape.empty = 1;
    shape.perColor = c.perColor;
    shape.colors = "E63946,FFBE0B,3A86FF";
    shape.modifiers = "+1,+2,x2,+1,x3";
    TestGame t(LevelDocument({shape}), 11);
    t.Frames(1);
    std::vector<int> shares;
    for (Tube* tube : t.ActiveTubes()) {
      EXPECT_EQ(tube->MeeplesPerColor(), c.perColor);
      // Holds for the empty tube too, and for those that receive fewer meeples than they can
      // carry, such as 2 with a capacity of 3.
      EXPECT_EQ(static_cast<int>(tube->pads.size()), c.perColor) << "pads in use are the capacity";
      if (!tube->IsEmpty()) shares.push_back(static_cast<int>(tube->MeeplesInTube().size()));
    }
    EXPECT_EQ(shares, c.shares) << "places_meeples " << c.perColor;
    // Grouped by exact channel values, so meeples meant to share a colour must match exactly or a
    // fourth group appears.
    std::map<std::tuple<float, float, float, float>, int> perColour;
    for (Meeple* m : MeeplesInTubeOrder(t)) ++perColour[{m->TeamColor().r, m->TeamColor().g, m->TeamColor().b, m->TeamColor().a}];
    ASSERT_EQ(perColour.size(), 3u);
    for (const auto& [colour, n] : perColour) EXPECT_EQ(n, c.perColor);
  }
}

TEST(LevelBuilder, NeverLeavesARunOfACapacityOfOneColourAcrossTubeBoundaries) {
  // Two colours of three in two tubes of three: half the shuffles hold a run, many of them
  // across the boundary between the tubes.
  LevelShape shape;
  shape.active = 3;
  shape.empty = 1;
  shape.perColor = 3;
  shape.colors = "E63946,F4A261";
  TestGame t(LevelDocument({shape}), 5);
  t.Frames(1);
  LogCapture log;
  for (int build = 0; build < 150; ++build) {
    Rebuild(t);
    const auto meeples = MeeplesInTubeOrder(t);
    ASSERT_EQ(meeples.size(), 6u);
    ASSERT_LT(LongestRun(meeples), 3) << "build " << build;
  }
  // Shows that runs did come up and were turned down; otherwise the loop above could pass by luck.
  // The capture began after the first build, so only the 150 rebuilds count.
  EXPECT_GT(log.Count(LogLevel::WARNING, "RECOLORING MEEPLES"), 10) << "rejected arrangements are logged";
}

TEST(LevelBuilder, DrawsActiveModifierAndEmptyTubesInTheOrderOfTheTable) {
  LevelShape shape;
  shape.active = 4;
  shape.empty = 2;
  shape.perColor = 2;
  shape.colors = "E63946,F4A261";
  shape.modifiers = "+1,+2,+3,+4,+5,+6";
  TestGame t(LevelDocument({shape}), 3);
  t.Frames(1);
  for (std::uint32_t seed : {1u, 2u, 99u, 12345u}) {
    // What the draws must give, made with the same generator.
    Random::Seed(seed);
    std::vector<int> active;
    // A number drawn twice is drawn again, and that extra draw moves the generator on. The loader
    // has to reject repeats the same way, or the modifiers and empties after it come out
    // different.
    while (active.size() < 4) {
      const int d = Random::Range(0, 7);
      if (std::find(active.begin(), active.end(), d) == active.end()) active.push_back(d);
    }
    // Modifiers are dealt by tube position, not by draw order: tubes drawn as 5, 0, 3, 2 are
    // served as 0, 2, 3, 5.
    std::vector<int> inOrder = active;
    std::sort(inOrder.begin(), inOrder.end());
    std::vector<std::string> pool = {"+1", "+2", "+3", "+4", "+5", "+6"}, modifiers;
    for (std::size_t i = 0; i < inOrder.size(); ++i) {
      // The upper bound is exclusive and shrinks with the pool: 6, 5, 4, then 3 choices, which
      // leaves two modifiers at the end.
      const int d = Random::Range(0, static_cast<int>(pool.size()));
      modifiers.push_back(pool[static_cast<std::size_t>(d)]);
      pool.erase(pool.begin() + d);
    }
    std::vector<int> empties;
    while (empties.size() < 2) {
      // These are positions among the four active tubes, not numbers in the full row: with 0, 2,
      // 3, 5 active, position 1 means tube 2.
      const int d = Random::Range(0, 4);
      if (std::find(empties.begin(), empties.end(), d) == empties.end()) empties.push_back(d);
    }

    EventsManager::OnStartLoadLevel();
    // Seeded again because the expectation used up draws, and only after the start event, so that
    // draws made by its listeners could not shift the loader's.
    Random::Seed(seed);
    t.Loader().LoadLevel(1);
    EventsManager::OnLevelLoaded();
    const auto all = t.AllTubes();
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
      const bool shouldBeActive = std::find(inOrder.begin(), inOrder.end(), i) != inOrder.end();
      EXPECT_EQ(all[static_cast<std::size_t>(i)]->IsActive(), shouldBeActive) << "seed " << seed << " tube " << i;
      EXPECT_EQ(all[static_cast<std::size_t>(i)]->gameObject->ActiveSelf(), shouldBeActive) << "hidden when not in play";
    }
    const auto tubes = t.ActiveTubes();
    ASSERT_EQ(tubes.size(), 4u);
    for (std::size_t i = 0; i < tubes.size(); ++i) {
      EXPECT_EQ(tubes[i], all[static_cast<std::size_t>(inOrder[i])]);
      EXPECT_EQ(tubes[i]->modifier, modifiers[i]) << "seed " << seed;
      const bool shouldBeEmpty = std::find(empties.begin(), empties.end(), static_cast<int>(i)) != empties.end();
      EXPECT_EQ(tubes[i]->IsEmpty(), shouldBeEmpty);
      EXPECT_EQ(tubes[i]->MeeplesInTube().empty(), shouldBeEmpty);
    }
    // The pool made above is left with the two modifiers nobody drew, and the loader must keep the
    // same two in the same order.
    EXPECT_EQ(t.Loader().modifiersInLevel, pool) << "one modifier leaves the pool per active tube";
  }
}

TEST(LevelBuilder, SevenActiveTubesTakeEveryPlaceOfTheRow) {
  LevelShape shape;
  shape.active = 7;
  shape.empty = 2;
  shape.perColor = 5;
  shape.colors = "E63946,F4A261,3A86FF,8338EC,FFBE0B";
  shape.modifiers = "+1,+2,+3,x2,x3,+1,+2";
  TestGame t(LevelDocument({shape}), 8);
  t.Frames(1);
  for (Tube* tube : t.AllTubes()) EXPECT_TRUE(tube->IsActive());
  EXPECT_EQ(t.ActiveTubes().size(), 7u);
}

TEST(LevelBuilder, TubesBeyondTheSeventhAreResetAndHidden) {
  TestGame t({}, 4);
  t.Frames(1);
  SceneObject* extra = t.GetScene().CreateObject("Tube7", t.GetGame().Refs().playerTubeRoot);
  Tube* eighth = extra->AddComponent<Tube>();
  eighth->padsRoot = t.GetScene().CreateObject("Pads", extra);
  for (int i = 0; i < LevelLoader::PADS_PER_TUBE; ++i) t.GetScene().CreateObject("Pad", eighth->padsRoot);
  eighth->exitArrow = t.GetScene().CreateObject("ExitArrow", extra);
  eighth->exitArrow->AddComponent<MeshRenderer>();
  // Switched on and marked as moving first, so that the checks below see a reset and not just
  // initial values.
  eighth->Activate();
  eighth->SetMeepleIsMoving(true);
  // The active tubes are drawn from 0 to 6, so index 7 must not come up in any of the builds,
  // however the draws fall.
  for (int i = 0; i < 20; ++i) {
    Rebuild(t);
    EXPECT_FALSE(eighth->IsActive());
    EXPECT_FALSE(eighth->IsRaised());
    EXPECT_FALSE(eighth->MeepleIsMoving());
    EXPECT_FALSE(extra->ActiveSelf());
  }
}

TEST(LevelBuilder, KeepsTheSameFigureListsAndFillsThemWithThisLevelsFigures) {
  TestGame t({}, 6);
  t.Frames(1);
  // Pointers to the lists themselves: they have to stay valid across builds, while the figures
  // inside are replaced.
  auto* meepleList = &t.Loader().PlayerMeeplesCreated();
  auto* enemyList = &t.Loader().EnemyMeeplesCreated();
  Rebuild(t);
  EXPECT_EQ(&t.Loader().PlayerMeeplesCreated(), meepleList);
  EXPECT_EQ(&t.Loader().EnemyMeeplesCreated(), enemyList);
  const auto inTubes = MeeplesInTubeOrder(t);
  EXPECT_EQ(t.Loader().PlayerMeeplesCreated(), inTubes);
  for (Meeple* m : inTubes) EXPECT_TRUE(m->IsAlive());
  EXPECT_EQ(static_cast<int>(enemyList->size()), t.Loader().numberOfEnemies);
}

TEST(LevelBuilder, SpawnsTheEnemiesAroundTheSpawnPointColouredAndWithTheirBoxesOn) {
  TestGame t({}, 9);
  t.Frames(1);
  const glm::vec3 spawn = t.Loader().EnemySpawn()->Position();
  ASSERT_GT(t.Loader().EnemyMeeplesCreated().size(), 0u);
  for (EnemyMeeple* enemy : t.Loader().EnemyMeeplesCreated()) {
    const glm::vec3 p = enemy->gameObject->Position();
    // The spread is at most 1 either way on x and z; height is compared exactly because it is not
    // varied.
    EXPECT_LE(std::abs(p.x - spawn.x), 1.0f);
    EXPECT_LE(std::abs(p.z - spawn.z), 1.0f);
    EXPECT_EQ(p.y, spawn.y);
    EXPECT_TRUE(enemy->GetComponent<BoxCollider>()->IsActiveAndEnabled());
    EXPECT_TRUE(ColorEquals(enemy->enemyColor, t.Loader().enemyColor));
  }
}

namespace {
// Notes the order of the paint events and, at the player's, how many enemies exist. That one
// stands for the first paint because the test also requires it to come first. The loader must be
// set before a build.
struct PaintRecorder {
  LevelLoader* loader = nullptr;
  std::vector<std::string> order;
  std::size_t enemiesAtFirstPaint = 0;
  void Player(Color) {
    order.push_back("player");
    enemiesAtFirstPaint = loader->EnemyMeeplesCreated().size();
  }
  void Enemy(Color) { order.push_back("enemy"); }
  void Sky(Color) { order.push_back("sky"); }
};
}  // namespace

TEST(LevelBuilder, PaintsPlayerEnemyAndSkyOnceEachAfterTheEnemiesExist) {
  TestGame t({}, 10);
  t.Frames(1);
  PaintRecorder recorder;
  recorder.loader = &t.Loader();
  EventsManagerExtension::PaintPlayerElementsEvent.Subscribe(&recorder, &PaintRecorder::Player);
  EventsManagerExtension::PaintEnemyElementsEvent.Subscribe(&recorder, &PaintRecorder::Enemy);
  EventsManagerExtension::PaintSkyEvent.Subscribe(&recorder, &PaintRecorder::Sky);
  // The recorder joined after the first build, so the three entries come from this rebuild alone.
  Rebuild(t);
  // The events outlive this local recorder, so it leaves them before the test ends.
  EventsManagerExtension::PaintPlayerElementsEvent.Unsubscribe(&recorder, &PaintRecorder::Player);
  EventsManagerExtension::PaintEnemyElementsEvent.Unsubscribe(&recorder, &PaintRecorder::Enemy);
  EventsManagerExtension::PaintSkyEvent.Unsubscribe(&recorder, &PaintRecorder::Sky);
  EXPECT_EQ(recorder.order, (std::vector<std::string>{"player", "enemy", "sky"}));
  EXPECT_EQ(static_cast<int>(recorder.enemiesAtFirstPaint), t.Loader().numberOfEnemies);
  for (Tube* tube : t.ActiveTubes()) EXPECT_TRUE(ColorEquals(tube->PlayerElementColor(), t.Loader().playerColor));
}

TEST(LevelBuilder, TheLevelColoursStartOpaqueBeforeAnyLevelIsBuilt) {
  // Without starting play no level is loaded, so these are the loader's initial colours.
  TestGame t({}, 1, 1080, 1920, /*startPlaying=*/false);
  for (const Color& c : {t.Loader().playerColor, t.Loader().enemyColor, t.Loader().skyColor}) {
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_GT(c.r + c.g + c.b, 0.5f) << "not black";
  }
}
