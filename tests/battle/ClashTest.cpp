// The final clash with the real figures: pairing, the outcome by head count, the death of each
// pair on contact, the one slow-down per clash, a level load that ends a clash still running, and
// the death bursts taken from pools that the level build fills and the next level reuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleDeath.h"
#include "battle/EnemyMeeple.h"
#include "battle/FinishSequence.h"
#include "content/FigureTemplates.h"
#include "content/PhysicsLayers.h"
#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "levels/LevelLoader.h"
#include "platform/Random.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/routine/Time.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/services/AnalyticsLog.h"
#include "puzzle/Meeple.h"
#include "services/AnalyticsManager.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;

// Every level of the document has `enemies` enemies; the meeples are placed by the test.
std::string Document(int enemies) {
  std::string level =
      "\" places_quantity=\"3\" places_empty=\"1\" places_full=\"2\" places_meeples=\"3\" "
      "meeples_colors=\"E63946,F4A261\" modifiers=\"+1,+1,+2\" enemies_meeples=\"" +
      std::to_string(enemies) + "\" enemies_color=\"D62828\" player_color=\"2A9D8F\" sky_color=\"8ECAE6\"/>";
  return "<root><levels><level id=\"1" + level + "<level id=\"2" + level + "</levels></root>";
}

// What the clash announces, stamped with the frame it happened in.
struct Record {
  int frame = 0;
  int won = 0, lost = 0, clashed = 0, slowed = 0;
  int wonFrame = -1, lostFrame = -1;
  std::vector<int> enemyDeathFrames, meepleDeathFrames;
  void Won() { ++won, wonFrame = frame; }
  void Lost() { ++lost, lostFrame = frame; }
  void Clashed() { ++clashed; }
  void Slowed() { ++slowed; }
  void EnemyDied(EnemyMeeple*) { enemyDeathFrames.push_back(frame); }
  void MeepleDied(Meeple*) { meepleDeathFrames.push_back(frame); }
};

class ClashTest : public ::testing::Test {
 protected:
  // The game manager object as the scene has it (without tubes), with level 1 built: its enemies
  // wait round the spawn point.
  void Boot(int enemies) {
    Random::Seed(11);
    Time::SetTimeScale(1);
    Resources::Override("levels", Document(enemies));
    SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
    scene = std::make_unique<Scene>();
    scene->GetPhysics().IgnoreLayerCollision(MEEPLE_LAYER, MEEPLE_LAYER);
    scene->GetPhysics().IgnoreLayerCollision(ENEMY_LAYER, ENEMY_LAYER);
    gatheringArea = scene->CreateObject("GatheringArea");
    spawn = scene->CreateObject("EnemySpawn");
    spawn->localPosition = {0, 0, 8};
    SceneObject* manager = scene->CreateObject("GameManager");
    manager->AddComponent<GameManager>();
    loader = manager->AddComponent<LevelLoader>();
    loader->SetEnemySpawn(spawn);
    loader->enemyMeepleTemplate = EnemyMeepleTemplate();
    manager->AddComponent<PlayerDataManager>();
    finish = manager->AddComponent<FinishSequence>();
    finish->gatheringArea = gatheringArea;
    scene->CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    AnalyticsLog::Shared().SetDataDirectory("");
    scene->Start();
    Subscribe();
    Tick();
  }
  void Subscribe() {
    EventsManager::LevelWonEvent.Subscribe(&record, &Record::Won);
    EventsManager::LevelLostEvent.Subscribe(&record, &Record::Lost);
    EventsManagerExtension::MeeplesClashedEvent.Subscribe(&record, &Record::Clashed);
    EventsManagerExtension::SlowMeeplesEvent.Subscribe(&record, &Record::Slowed);
    EventsManagerExtension::EnemyDestroyedInBattleEvent.Subscribe(&record, &Record::EnemyDied);
    EventsManagerExtension::MeepleDestroyedInBattleEvent.Subscribe(&record, &Record::MeepleDied);
  }
  void TearDown() override {
    EventsManager::LevelWonEvent.Unsubscribe(&record, &Record::Won);
    EventsManager::LevelLostEvent.Unsubscribe(&record, &Record::Lost);
    EventsManagerExtension::MeeplesClashedEvent.Unsubscribe(&record, &Record::Clashed);
    EventsManagerExtension::SlowMeeplesEvent.Unsubscribe(&record, &Record::Slowed);
    EventsManagerExtension::EnemyDestroyedInBattleEvent.Unsubscribe(&record, &Record::EnemyDied);
    EventsManagerExtension::MeepleDestroyedInBattleEvent.Unsubscribe(&record, &Record::MeepleDied);
    scene.reset();
    Resources::ClearOverrides();
  }

  // Meeples gathered on a ring round the origin, registered as the tubes register theirs.
  std::vector<Meeple*> Gather(int count) {
    std::vector<Meeple*> meeples;
    const ObjectTemplate figure = MeepleTemplate();
    for (int i = 0; i < count; ++i) {
      const float a = static_cast<float>(i);
      SceneObject* o = scene->Instantiate(figure, nullptr, {std::sin(a) * 1.6f, 0, std::cos(a) * 1.6f}, {1, 0, 0, 0});
      o->GetComponent<BoxCollider>()->SetEnabled(true);
      auto* meeple = o->GetComponent<Meeple>();
      EventsManagerExtension::OnRegisterStartingMeeple(meeple);
      meeples.push_back(meeple);
    }
    return meeples;
  }

  void Tick() {
    ++record.frame;
    scene->Tick(FRAME);
  }
  // Runs frames until the clash has an outcome (or ten seconds of game time).
  void RunToOutcome() {
    for (int i = 0; i < 600 && !record.won && !record.lost; ++i) Tick();
  }
  std::vector<EnemyMeeple*> Enemies() const { return loader->EnemyMeeplesCreated(); }
  // The analytics lines written since the finish, reduced to service, event and result.
  static std::vector<std::string> Reports() {
    std::vector<std::string> out;
    for (const std::string& line : AnalyticsLog::Shared().RecentLines()) {
      std::string r = line.find("\"service\":\"progression\"") != std::string::npos ? "progression" : "events";
      for (const char* word : {"level_finish", "\"win\"", "\"lose\"", "00001"})
        if (line.find(word) != std::string::npos) r += std::string(" ") + word;
      out.push_back(r);
    }
    return out;
  }

  std::unique_ptr<Scene> scene;
  SceneObject* gatheringArea = nullptr;
  SceneObject* spawn = nullptr;
  LevelLoader* loader = nullptr;
  FinishSequence* finish = nullptr;
  Record record;
};
}  // namespace

TEST_F(ClashTest, EightAgainstEightAllDieAndTheLevelIsWon) {
  Boot(8);
  Gather(8);
  AnalyticsLog::Shared().ClearRecent();
  EventsManagerExtension::OnFinish();
  RunToOutcome();
  // The progression completes before the finish is reported.
  ASSERT_EQ(Reports().size(), 2u);
  EXPECT_EQ(Reports()[0].rfind("progression", 0), 0u) << Reports()[0];
  EXPECT_NE(Reports()[0].find("00001"), std::string::npos) << Reports()[0];
  EXPECT_EQ(Reports()[1], "events level_finish \"win\"");
  EXPECT_EQ(record.won, 1);
  EXPECT_EQ(record.lost, 0);
  EXPECT_EQ(record.enemyDeathFrames.size(), 8u);
  EXPECT_EQ(record.meepleDeathFrames.size(), 8u);
  // Deaths happen in the physics step, before the frame's routines: the first check after the
  // last enemy death is in the same frame.
  EXPECT_EQ(record.wonFrame, record.enemyDeathFrames.back());
  EXPECT_TRUE(loader->PlayerMeeplesCreated().empty());
  EXPECT_TRUE(loader->EnemyMeeplesCreated().empty());
  EXPECT_FALSE(finish->MeeplesClashed());
  // Nothing more follows.
  for (int i = 0; i < 120; ++i) Tick();
  EXPECT_EQ(record.won, 1);
}

TEST_F(ClashTest, TenAgainstSevenLeavesThreeMeeplesRunningToTheEnemySpawn) {
  Boot(7);
  std::vector<Meeple*> meeples = Gather(10);
  const std::vector<EnemyMeeple*> enemies = Enemies();
  EventsManagerExtension::OnFinish();
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(meeples[i]->meepleToMoveTo.Get(), enemies[i]->gameObject) << i;
    EXPECT_EQ(enemies[i]->meepleTarget.Get(), meeples[i]->gameObject) << i;
  }
  for (int i = 7; i < 10; ++i) EXPECT_EQ(meeples[i]->meepleToMoveTo.Get(), spawn) << i;

  RunToOutcome();
  EXPECT_EQ(record.won, 1);
  ASSERT_EQ(record.enemyDeathFrames.size(), 7u);
  EXPECT_EQ(record.wonFrame, record.enemyDeathFrames.back());
  // The three unpaired meeples survive, and are the ones left in the list.
  ASSERT_EQ(loader->PlayerMeeplesCreated().size(), 3u);
  for (int i = 7; i < 10; ++i) {
    EXPECT_EQ(loader->PlayerMeeplesCreated()[i - 7], meeples[i]);
    EXPECT_FALSE(meeples[i]->gameObject->IsDestroyed());
  }
}

TEST_F(ClashTest, FiveAgainstEightIsLostAndTheThreeUnpairedEnemiesDance) {
  Boot(8);
  std::vector<Meeple*> meeples = Gather(5);
  const std::vector<EnemyMeeple*> enemies = Enemies();
  AnalyticsLog::Shared().ClearRecent();
  EventsManagerExtension::OnFinish();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(enemies[i]->meepleTarget.Get(), meeples[i]->gameObject) << i;
  for (int i = 5; i < 8; ++i) EXPECT_EQ(enemies[i]->meepleTarget.Get(), gatheringArea) << i;

  RunToOutcome();
  EXPECT_EQ(record.lost, 1);
  EXPECT_EQ(record.won, 0);
  ASSERT_EQ(record.meepleDeathFrames.size(), 5u);
  EXPECT_EQ(record.lostFrame, record.meepleDeathFrames.back());
  // A loss is reported, with no progression.
  EXPECT_EQ(Reports(), std::vector<std::string>{"events level_finish \"lose\""});
  ASSERT_EQ(loader->EnemyMeeplesCreated().size(), 3u);
  for (int i = 5; i < 8; ++i) {
    EXPECT_EQ(loader->EnemyMeeplesCreated()[i - 5], enemies[i]);
    const std::string state = enemies[i]->GetComponent<Animator>()->CurrentStateName();
    EXPECT_EQ(state.rfind("Dance", 0), 0u) << state;
  }
  // The survivors stand still where the loss found them.
  const glm::vec3 standing = enemies[5]->gameObject->Position();
  for (int i = 0; i < 30; ++i) Tick();
  EXPECT_EQ(enemies[5]->gameObject->Position(), standing);
}

TEST_F(ClashTest, NoEnemiesWinsAtTheFirstCheck) {
  Boot(0);
  std::vector<Meeple*> meeples = Gather(4);
  EventsManagerExtension::OnFinish();
  for (Meeple* m : meeples) EXPECT_EQ(m->meepleToMoveTo.Get(), spawn);
  const int finishFrame = record.frame;
  Tick();
  EXPECT_EQ(record.won, 1);
  EXPECT_EQ(record.wonFrame, finishFrame + 1);
  EXPECT_EQ(record.clashed, 0);
}

TEST_F(ClashTest, ManyContactsInOnePhysicsStepSlowEveryFigureOnce) {
  Boot(8);
  std::vector<Meeple*> meeples = Gather(10);
  const std::vector<EnemyMeeple*> enemies = Enemies();
  EventsManagerExtension::OnFinish();
  // Every pair stands on the same spot when the next physics step looks.
  for (int i = 0; i < 8; ++i) meeples[i]->gameObject->SetPosition(enemies[i]->gameObject->Position());
  scene->RunPhysicsStep();
  EXPECT_EQ(record.enemyDeathFrames.size(), 8u);
  EXPECT_EQ(record.clashed, 1);
  EXPECT_EQ(record.slowed, 1);
  EXPECT_TRUE(finish->MeeplesClashed());
  for (Meeple* m : meeples) EXPECT_FLOAT_EQ(m->moveSpeedPedastle, FigureSpeeds::PEDASTLE * 0.5f);
  for (EnemyMeeple* e : enemies) EXPECT_FLOAT_EQ(e->moveSpeed, FigureSpeeds::ENEMY * 0.5f);
}

TEST_F(ClashTest, AnEnemyReactsOnlyToItsOwnMeeple) {
  Boot(8);
  std::vector<Meeple*> meeples = Gather(5);
  const std::vector<EnemyMeeple*> enemies = Enemies();
  EventsManagerExtension::OnFinish();
  // Meeple 0 stands inside enemy 1 (paired with meeple 1) and enemy 6 (sent to the gathering
  // area): neither reacts.
  for (EnemyMeeple* e : enemies) e->gameObject->SetPosition({20, 0, 20});
  enemies[1]->gameObject->SetPosition({-10, 0, 0});
  enemies[6]->gameObject->SetPosition({-10, 0, 0.1f});
  meeples[0]->gameObject->SetPosition({-10, 0, 0.05f});
  scene->RunPhysicsStep();
  EXPECT_TRUE(record.meepleDeathFrames.empty());
  EXPECT_EQ(record.clashed, 0);
  // Its own enemy does, and only the two of them die.
  enemies[0]->gameObject->SetPosition({-10, 0, 0.05f});
  scene->RunPhysicsStep();
  EXPECT_EQ(record.meepleDeathFrames.size(), 1u);
  EXPECT_EQ(record.enemyDeathFrames.size(), 1u);
  EXPECT_TRUE(enemies[0]->hasClashed);
  EXPECT_FALSE(enemies[1]->hasClashed);
  EXPECT_FALSE(enemies[6]->hasClashed);
}

TEST_F(ClashTest, ALevelLoadEndsAClashThatHasNotBeenDecided) {
  for (auto load : {+[] { EventsManager::OnLevelRestart(); }, +[] { EventsManager::OnLoadDevLevel(+1); }}) {
    Boot(8);
    Gather(5);
    EventsManagerExtension::OnFinish();
    for (int i = 0; i < 600 && record.clashed == 0; ++i) Tick();
    ASSERT_EQ(record.clashed, 1);
    ASSERT_TRUE(finish->MeeplesClashed());
    load();
    EXPECT_FALSE(finish->MeeplesClashed());
    // The rebuilt level has its own crowd; no outcome of the old clash is announced in it.
    EXPECT_EQ(loader->EnemyMeeplesCreated().size(), 8u);
    for (int i = 0; i < 600; ++i) Tick();
    EXPECT_EQ(record.won + record.lost, 0);
    TearDown();
    record = Record{};
  }
}

TEST_F(ClashTest, EveryKillShowsABurstFromThePoolsThatTheLevelBuildFilledAndTheNextLevelReuses) {
  Boot(6);
  ObjectPool& meepleBursts = scene->Pool(MEEPLE_DEATH_POOL);
  ObjectPool& enemyBursts = scene->Pool(ENEMY_DEATH_POOL);
  EXPECT_EQ(enemyBursts.IdleCount(), 6u);
  // The meeples' template is read from a meeple of the build; this one has none in tubes, so
  // their pool fills in its first clash.
  EXPECT_EQ(meepleBursts.Size(), 0u);

  // All six pairs meet in one step; each figure gets its own burst above it, in its colour.
  auto clash = [&] {
    std::vector<Meeple*> meeples = Gather(6);
    const std::vector<EnemyMeeple*> enemies = Enemies();
    EventsManagerExtension::OnFinish();
    std::vector<glm::vec3> spots;
    for (int i = 0; i < 6; ++i) {
      spots.push_back(glm::vec3(2.0f * static_cast<float>(i), 0, 4));
      meeples[i]->gameObject->SetPosition(spots.back());
      enemies[i]->gameObject->SetPosition(spots.back());
    }
    const Color meepleColor = meeples[0]->TeamColor();
    scene->RunPhysicsStep();
    std::vector<SceneObject*> bursts;
    for (SceneObject* root : scene->Roots())
      if (root->name == "DeathParticles" && root->ActiveInHierarchy()) bursts.push_back(root);
    EXPECT_EQ(bursts.size(), 12u);
    for (const glm::vec3& spot : spots) {
      int above = 0, inMeepleColour = 0;
      for (SceneObject* b : bursts)
        if (glm::length(b->Position() - (spot + glm::vec3(0, 1, 0))) < 1e-4f) {
          ++above;
          inMeepleColour += b->GetComponent<ParticleSystem>()->startColor == meepleColor;
          EXPECT_LT(b->GetComponent<ParticleSystem>()->Age(), 1e-4f) << "the burst starts when taken";
        }
      EXPECT_EQ(above, 2) << "one burst for the meeple and one for the enemy";
      EXPECT_EQ(inMeepleColour, 1);
    }
    EXPECT_EQ(meepleBursts.IdleCount(), 0u);
    EXPECT_EQ(enemyBursts.IdleCount(), 0u);
    EXPECT_EQ(enemyBursts.Size(), 6u) << "the build made them all";
    // A second later every burst is back, out of sight.
    for (int i = 0; i < 70; ++i) Tick();
    for (SceneObject* b : bursts) EXPECT_FALSE(b->ActiveInHierarchy());
    EXPECT_EQ(meepleBursts.IdleCount(), 6u);
    EXPECT_EQ(enemyBursts.IdleCount(), 6u);
  };
  clash();
  RunToOutcome();
  EXPECT_EQ(record.won, 1);
  for (int i = 0; i < 120; ++i) Tick();
  const std::size_t afterFirst = scene->ObjectCount();

  EventsManager::OnLoadDevLevel(+1);
  Tick();
  ASSERT_EQ(loader->EnemyMeeplesCreated().size(), 6u);
  record = Record{};
  clash();
  EXPECT_EQ(meepleBursts.Size(), 6u) << "the next level builds no bursts";
  EXPECT_EQ(enemyBursts.Size(), 6u);
  RunToOutcome();
  for (int i = 0; i < 120; ++i) Tick();
  EXPECT_EQ(scene->ObjectCount(), afterFirst) << "the second level's figures are gone, the pools kept";
}
