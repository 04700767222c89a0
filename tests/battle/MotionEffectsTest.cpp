// The effects that make the motion read, in the whole game as the built-in player plays it: the
// crowds' head counts over them, a burst for every sorted tube, the clash's impacts and dust
// fired from pools that outlive the levels, and the squash and stretch of the figures' bodies
// that leaves every walk as it was.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "autoplay/AutoPlayer.h"
#include "battle/ClashEffects.h"
#include "battle/CrowdCount.h"
#include "battle/FigureBounce.h"
#include "content/Game.h"
#include "core/EventsManagerExtension.h"
#include "levels/LevelLoader.h"
#include "platform/Callback.h"
#include "platform/Random.h"
#include "platform/render/TextLabel3D.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemorySettingsStore.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"
#include "puzzle/TubeCelebration.h"
#include "support/TestGame.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;

SceneOptions NoAds() {
  SceneOptions options;
  options.showAds = false;
  return options;
}

// Plays `levels` levels of the shipped campaign with the built-in player, calling `each` after
// every frame and `atEnd` before the game goes.
void Play(int levels, const Callback<void(Game&)>& each, const Callback<void(Game&)>& atEnd = {}) {
  Random::Seed(3);
  Time::SetTimeScale(1);
  SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
  Game game(NoAds());
  AutoPlayer::Options options;
  options.levels = levels;
  options.thinkSeconds = 0.0f;
  AutoPlayer player(game, options);
  for (int frame = 0; frame < 60 * 60 * 10 && game.Frame(FRAME); ++frame) each(game);
  EXPECT_TRUE(player.Finished()) << player.Failure();
  if (atEnd) atEnd(game);
}

template <class T>
T* Find(Game& game, const char* object) {
  SceneObject* o = game.GetScene().Find(object);
  return o ? o->GetComponent<T>() : nullptr;
}

struct Kills {
  int enemies = 0;
  void Count(EnemyMeeple*) { ++enemies; }
  Kills() { EventsManagerExtension::EnemyDestroyedInBattleEvent.Subscribe(this, &Kills::Count); }
  ~Kills() { EventsManagerExtension::EnemyDestroyedInBattleEvent.Unsubscribe(this, &Kills::Count); }
};

std::vector<Tube*> Tubes(Game& game) {
  std::vector<Tube*> tubes;
  if (SceneObject* root = game.GetScene().Find("PlayerTubeRoot"))
    for (SceneObject* child : root->Children())
      if (auto* tube = child->GetComponent<Tube>()) tubes.push_back(tube);
  return tubes;
}
}  // namespace

TEST(MotionEffects, EachCrowdsCountOverItIsItsLivingFiguresAndTicksDownInTheClash) {
  std::set<int> enemyCountsSeen;
  int clashFramesChecked = 0;
  bool charged = false;
  Play(1, [&](Game& game) {
    LevelLoader* loader = game.GetScene().Find("GameManager")->GetComponent<LevelLoader>();
    auto* enemies = Find<CrowdCount>(game, "EnemyCrowdCount");
    auto* players = Find<CrowdCount>(game, "PlayerCrowdCount");
    ASSERT_TRUE(enemies && players);
    // The numbers follow the figures from the frame after the finish on.
    if (charged) enemyCountsSeen.insert(enemies->Shown());
    const bool charging = Find<ClashEffects>(game, "ClashEffects")->Charging();
    const bool firstFrame = charging && !charged;
    charged = charged || charging;
    if (!charging || firstFrame) return;
    const int living = static_cast<int>(loader->EnemyMeeplesCreated().size());
    if (living > 0) {
      EXPECT_EQ(enemies->Shown(), living) << "the enemy count over the crowd is its living enemies";
      EXPECT_EQ(enemies->GetComponent<TextLabel3D>()->text, std::to_string(living));
      // It hangs over the enemies, beyond the player's number.
      EXPECT_GT(enemies->gameObject->Position().y, 2.0f);
      EXPECT_GT(enemies->gameObject->Position().z, players->gameObject->Position().z);
    }
    if (!loader->PlayerMeeplesCreated().empty()) {
      EXPECT_EQ(players->Shown(), static_cast<int>(loader->PlayerMeeplesCreated().size()));
    }
    ++clashFramesChecked;
  });
  EXPECT_GT(clashFramesChecked, 10);
  EXPECT_GE(enemyCountsSeen.size(), 4u) << "the number ticks down as enemies die";
  EXPECT_TRUE(enemyCountsSeen.count(0)) << "a side wiped out shows its 0";
}

TEST(MotionEffects, EverySortedTubeBurstsOnceAndThePoolsAreFiredNotCopiedAcrossLevels) {
  std::map<Tube*, int> sorts;
  std::map<Tube*, bool> wasRaised;
  std::vector<SceneObject*> poolsAtStart;
  std::size_t objectsNamedLikeEffects = 0;
  int impactsAtStart = -1;
  auto effectsInScene = [](Game& game) {
    std::size_t n = 0;
    std::vector<SceneObject*> stack(game.GetScene().Roots().begin(), game.GetScene().Roots().end());
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      if (o->name == "SortBurst" || o->name == "ClashImpact" || o->name == "ClashDust") ++n;
      for (SceneObject* c : o->Children()) stack.push_back(c);
    }
    return n;
  };
  ClashEffects* clash = nullptr;
  std::vector<TubeCelebration*> celebrations;
  Kills kills;
  Play(3, [&](Game& game) {
    if (!clash) {
      clash = Find<ClashEffects>(game, "ClashEffects");
      ASSERT_NE(clash, nullptr);
      poolsAtStart = clash->impacts.Copies();
      poolsAtStart.insert(poolsAtStart.end(), clash->dust.Copies().begin(), clash->dust.Copies().end());
      for (Tube* tube : Tubes(game)) {
        auto* c = tube->GetComponent<TubeCelebration>();
        ASSERT_NE(c, nullptr);
        celebrations.push_back(c);
        poolsAtStart.insert(poolsAtStart.end(), c->burst.Copies().begin(), c->burst.Copies().end());
      }
      objectsNamedLikeEffects = effectsInScene(game);
      impactsAtStart = clash->impacts.Fired();
    }
    for (Tube* tube : Tubes(game)) {
      if (tube->IsRaised() && !wasRaised[tube]) ++sorts[tube];
      wasRaised[tube] = tube->IsRaised();
    }
  }, [&](Game& game) {
    int sorted = 0;
    for (TubeCelebration* c : celebrations) {
      Tube* tube = c->GetComponent<Tube>();
      EXPECT_EQ(c->Bursts(), sorts[tube]) << tube->gameObject->name << " bursts once each time it is sorted";
      sorted += sorts[tube];
    }
    EXPECT_GE(sorted, 6) << "three levels sort tubes";
    EXPECT_GT(kills.enemies, 20);
    EXPECT_EQ(clash->impacts.Fired() - impactsAtStart, kills.enemies) << "every kill flashes";
    EXPECT_GT(clash->dust.Fired(), 0);
    // The same copies, and no more of them: the effects are fired again, never created.
    std::vector<SceneObject*> now = clash->impacts.Copies();
    now.insert(now.end(), clash->dust.Copies().begin(), clash->dust.Copies().end());
    for (TubeCelebration* c : celebrations) now.insert(now.end(), c->burst.Copies().begin(), c->burst.Copies().end());
    EXPECT_EQ(now, poolsAtStart);
    for (SceneObject* copy : now) EXPECT_FALSE(copy->IsDestroyed());
    EXPECT_EQ(effectsInScene(game), objectsNamedLikeEffects);
  });
}

// A meeple taken out of a tube and walked into another hops out, lands at the pop point, hops
// in and lands on its pad; its body squashes and stretches without losing volume, and the walk
// itself is frame for frame the one a figure without the bounce makes.
TEST(MotionEffects, AFigureSquashesAndStretchesOnItsHopsAndLandingsWithoutChangingItsWalk) {
  auto walk = [](bool bounce, std::vector<glm::vec3>& path, float& leastSquash, float& worstVolume, int& hops,
                 int& landings) {
    TestGame t({}, 5);
    t.Frames(1);
    std::vector<FigureBounce*> bounces;
    for (Meeple* m : t.Loader().PlayerMeeplesCreated())
      if (auto* b = m->GetComponent<FigureBounce>()) {
        b->SetEnabled(bounce);
        bounces.push_back(b);
      }
    ASSERT_FALSE(bounces.empty());
    Tube* from = nullptr;
    Tube* to = nullptr;
    for (Tube* tube : t.ActiveTubes()) {
      if (!from && !tube->MeeplesInTube().empty()) from = tube;
      else if (!to && static_cast<int>(tube->MeeplesInTube().size()) < tube->MeeplesPerColor()) to = tube;
    }
    ASSERT_TRUE(from && to);
    Meeple* walker = from->ReturnLastMeeple();
    auto* b = walker->GetComponent<FigureBounce>();
    SceneObject* body = walker->gameObject->FindChild("Body");
    const glm::vec3 rest = body->localScale;
    leastSquash = 1;
    worstVolume = 0;
    t.TapTube(from);
    for (int frame = 0; frame < 150; ++frame) {
      if (frame == 40) t.TapTube(to);
      t.Frames(1);
      path.push_back(walker->gameObject->Position());
      const glm::vec3 s = body->localScale / rest;
      leastSquash = std::min(leastSquash, s.y);
      worstVolume = std::max(worstVolume, std::abs(s.x * s.y * s.z - 1.0f));
    }
    EXPECT_EQ(body->localScale, rest) << "at rest in its new tube, the body is as it was";
    hops = b->Hops();
    landings = b->Landings();
  };
  std::vector<glm::vec3> bouncing, plain;
  float squash = 1, volume = 0;
  int hops = 0, landings = 0;
  walk(true, bouncing, squash, volume, hops, landings);
  EXPECT_LT(squash, 0.9f) << "the landings squash the body";
  EXPECT_LT(volume, 1e-3f) << "what the body loses in height it gains in girth";
  EXPECT_GE(hops, 2) << "out of the tube, and in at the pop point";
  EXPECT_GE(landings, 2);
  float plainSquash = 1, plainVolume = 0;
  int plainHops = 0, plainLandings = 0;
  walk(false, plain, plainSquash, plainVolume, plainHops, plainLandings);
  EXPECT_EQ(plainSquash, 1.0f);
  EXPECT_EQ(bouncing, plain) << "the bounce is drawn only: the walk is the same, frame for frame";
}
