// Meeple walks and reports, and its battle side, on figures made from the game's template.
#include <gtest/gtest.h>

#include "core/EventsManagerExtension.h"
#include "platform/Handle.h"
#include "platform/Motion.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "puzzle/GatheringArea.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"
#include "support/FigureScene.h"
#include "support/TestGame.h"

namespace {
// Meeples made from the template go through their runs, their battle charge and their death, and
// what they announce over the shared events is compared with what became of them in the scene.
// Reports turns three of those events into strings in order of arrival, so a test can check the
// sequence as well as the number. AreaScene adds a gathering area to the plain figure scene and
// hands it to the meeples made there. The first test runs a whole game instead, because it needs
// tubes and a selection.
struct Reports {
  std::vector<std::string> order;
  void Reached(bool initial) { order.push_back(initial ? "reached:starting" : "reached:spawned"); }
  // The two flags run opposite ways: true means a starting meeple in Reached, but a spawned one
  // here.
  void Score(bool playerScore) { order.push_back(playerScore ? "score:spawned" : "score:starting"); }
  void Died(Meeple*) { order.push_back("died"); }
  Reports() {
    EventsManagerExtension::MeepleReachedDestinationEvent.Subscribe(this, &Reports::Reached);
    EventsManagerExtension::ScorePointExtEvent.Subscribe(this, &Reports::Score);
    EventsManagerExtension::MeepleDestroyedInBattleEvent.Subscribe(this, &Reports::Died);
  }
  // The events outlive this object, so a handler left subscribed would be called on a dead pointer
  // in a later test.
  ~Reports() {
    EventsManagerExtension::MeepleReachedDestinationEvent.Unsubscribe(this, &Reports::Reached);
    EventsManagerExtension::ScorePointExtEvent.Unsubscribe(this, &Reports::Score);
    EventsManagerExtension::MeepleDestroyedInBattleEvent.Unsubscribe(this, &Reports::Died);
  }
};

struct AreaScene : FigureScene {
  SceneObject* area = scene.CreateObject("GatheringArea");
  AreaScene() {
    area->AddComponent<GatheringArea>();
    scene.Start();
    // The reset follows the scene's start, and the run tests count on the first place handed out
    // being {0, 0, 1.2}.
    area->GetComponent<GatheringArea>()->Reset();
  }
  ::Meeple* Make(glm::vec3 at) {
    ::Meeple* m = MakeMeeple(at)->GetComponent<::Meeple>();
    m->SetGatheringArea(area);
    return m;
  }
};
}  // namespace

TEST(Meeple, ASecondPopOrMoveWhileMovingDoesNothing) {
  TestGame t({}, 12);
  t.Frames(1);
  Tube* from = nullptr;
  Tube* other = nullptr;
  for (Tube* tube : t.ActiveTubes()) {
    // The else keeps one tube from filling both roles: the first filled tube becomes the source,
    // and another with a free place the target.
    if (!from && !tube->MeeplesInTube().empty()) from = tube;
    else if (!other && static_cast<int>(tube->MeeplesInTube().size()) < tube->MeeplesPerColor()) other = tube;
  }
  ASSERT_TRUE(from && other);
  t.TapTube(from);
  Meeple* m = t.Selection().ActiveMeeple();
  ASSERT_NE(m, nullptr);
  const RoutineId walk = m->moving;
  m->Pop(other->popPoint->Position());
  m->MoveToNewTube(other);
  // A second walk would have replaced the routine id, so an equal id shows that the first one is
  // still running.
  EXPECT_EQ(m->moving, walk);
  // A refused move must not mark the target as busy, since a busy tube takes no taps.
  EXPECT_FALSE(other->MeepleIsMoving());
  ASSERT_TRUE(t.RunUntil([&] { return !m->IsMeepleMoving(); }));
  EXPECT_TRUE(PositionEquals(m->gameObject->Position(), from->popPoint->Position()));
  EXPECT_FALSE(m->GetComponent<BoxCollider>()->Enabled()) << "no hit box while out of a gathering place";
}

TEST(Meeple, EachLegOfTheReleasedRunGivesUpAfterASecond) {
  AreaScene s;
  Meeple* m = s.Make({0, 0, 0});
  // At one unit a second neither leg can be finished within its second, so both have to end by
  // their time limit.
  m->moveSpeedPedastle = 1.0f;
  Reports reports;
  m->RunToGatherArea(nullptr, {0, 0, -30});
  // Sixty frames make a second. The two extra ones already belong to the next leg and move it back
  // by about 0.03, well inside the tolerance of 0.1.
  s.Frames(62);
  // About one unit towards the far exit, then off towards its place.
  EXPECT_NEAR(m->gameObject->Position().z, -1.0f, 0.1f);
  // From about z = -1 the place at 1.2 is 2.2 units away. The second leg covers one unit and stops
  // near 0, yet still reports its arrival.
  s.Frames(64);
  EXPECT_EQ(reports.order, (std::vector<std::string>{"reached:starting", "score:starting"}));
  EXPECT_FALSE(PositionEquals(m->gameObject->Position(), {0, 0, 1.2f})) << "it stops where it stands";
  EXPECT_TRUE(m->GetComponent<BoxCollider>()->Enabled());
  EXPECT_EQ(m->gameObject->name, "__Gathering Area Reached");
}

TEST(Meeple, ASpawnedMeepleAlwaysEndsExactlyOnItsPlace) {
  AreaScene s;
  Meeple* m = s.Make({0, 0, -20});
  m->moveSpeedPedastle = 4.0f;
  Reports reports;
  m->RunToGatherAreaSpawn();
  // The way from -20 to 1.2 is 21.2 units, about 5.3 seconds at speed 4. Six seconds are enough,
  // and far more than the one second a released meeple gets per leg.
  s.Frames(60 * 6);
  EXPECT_TRUE(PositionEquals(m->gameObject->Position(), {0, 0, 1.2f}));
  EXPECT_EQ(reports.order, (std::vector<std::string>{"reached:spawned", "score:spawned"}));
  EXPECT_EQ(m->gameObject->name, "__Spawned Gathering Area Reached");
}

TEST(Meeple, ChargesOnceItsTargetIsGivenAndSlowsByHalvesOnEachSlowDown) {
  FigureScene s;
  Meeple* m = s.MakeMeeple({0, 0, 0})->GetComponent<Meeple>();
  SceneObject* target = s.MakeEnemy({0, 0, 10});
  const float speed = m->moveSpeedPedastle;
  EventsManagerExtension::OnFinish();
  s.Frames(10);
  EXPECT_TRUE(PositionEquals(m->gameObject->Position(), {0, 0, 0})) << "it waits for its target";
  EXPECT_GT(m->gameObject->Forward().z, 0.99f) << "facing far ahead";
  m->meepleToMoveTo = target;
  EventsManagerExtension::OnSlowMeeples();
  EventsManagerExtension::OnSlowMeeples();
  // Two halvings leave 0.5 * 0.5 = 0.25 of the speed. Both come before the next frame, so the
  // whole second below is walked at that pace.
  EXPECT_FLOAT_EQ(m->moveSpeedPedastle, speed * 0.25f);
  s.Frames(60);
  EXPECT_NEAR(m->gameObject->Position().z, speed * 0.25f, 0.1f);
}

TEST(Meeple, AWonLevelAddsHalfATurnAndDances) {
  FigureScene s;
  SceneObject* f = s.MakeMeeple();
  f->SetEulerAngles({0, 30, 0});
  EventsManager::OnLevelWon();
  // 30 + 180 = 210 degrees, which is read back as -150.
  EXPECT_NEAR(f->EulerAngles().y, -150.0f, 1e-3f);
  // Finding the text at position 0 is a prefix test, so any state whose name begins with "Dance"
  // passes.
  EXPECT_EQ(f->GetComponent<Animator>()->CurrentStateName().rfind("Dance", 0), 0u);
}

TEST(Meeple, DiesInBattleInItsColourWithColouredParticlesAndPaysNoCoin) {
  FigureScene s;
  Meeple* m = s.MakeMeeple({1, 0, 2})->GetComponent<Meeple>();
  m->SetTeamColor(Color(0.2f, 0.4f, 0.6f, 1));
  Reports reports;
  int coins = 0;
  struct CoinCounter {
    int* n;
    void Coin(SceneObject*) { ++*n; }
  } counter{&coins};
  EventsManagerExtension::CollectCoinEvent.Subscribe(&counter, &CoinCounter::Coin);
  m->DestroyInBattle();
  // The dying figure is still in the scene here, so it could answer the call for coins; it must
  // not.
  EventsManagerExtension::OnSpawnCoins();
  EventsManagerExtension::CollectCoinEvent.Unsubscribe(&counter, &CoinCounter::Coin);
  EXPECT_EQ(coins, 0);
  EXPECT_EQ(reports.order, std::vector<std::string>{"died"});
  MeshRenderer* body = m->gameObject->GetComponentInChildren<MeshRenderer>();
  EXPECT_EQ(body->material.name, "FigureDeath");
  EXPECT_TRUE(body->material.transparent);
  SceneObject* effect = s.scene.Find("DeathParticles");
  ASSERT_NE(effect, nullptr);
  // The effect starts one unit above the figure, which stood at {1, 0, 2}.
  EXPECT_TRUE(PositionEquals(effect->Position(), {1, 1, 2}));
  EXPECT_TRUE(ColorEquals(effect->GetComponent<ParticleSystem>()->startColor, m->TeamColor()));
  EXPECT_FALSE(m->GetComponent<BoxCollider>()->Enabled());
  // The handle turns false once the figure is destroyed, while m must not be touched after the
  // frames below.
  Handle<SceneObject> figure(m->gameObject);
  s.Frames(90);
  EXPECT_FALSE(figure) << "the fly-off ends with the figure gone";
  EXPECT_FALSE(effect->ActiveInHierarchy()) << "the effect ends after a second, back in its pool";
}

TEST(Meeple, GoesWhenTheNextLevelStartsLoading) {
  FigureScene s;
  Handle<SceneObject> f(s.MakeMeeple());
  // No frame runs between the event and the check, so the figure has to go within the call itself.
  EventsManager::OnStartLoadLevel();
  EXPECT_FALSE(f);
}
