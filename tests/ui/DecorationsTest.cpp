// Decorative behaviours where a fault is plausible: bobbing to maxY as a height, particle
// colouring of direct children only, one-time particle spawns, random pictures and words,
// self-removal, and the developer panel's jump label.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "ui/DestroyAfterSeconds.h"
#include "ui/DevelopmentUI.h"
#include "ui/DiamonSpin.h"
#include "ui/LevelCompleteWords.h"
#include "ui/LevelLoseWords.h"
#include "ui/PopNumber.h"
#include "ui/RandomEmoji.h"
#include "ui/SetPatricleColor.h"
#include "ui/SpawnParticles.h"
#include "ui/Spin.h"

namespace {
class DecorationsTest : public ::testing::Test {
 protected:
  // With the default step 60 frames make one second, which the frame counts in the tests below
  // rely on.
  void Frames(int n, float dt = 1 / 60.f) {
    for (int i = 0; i < n; ++i) scene.Tick(dt);
  }
  Scene scene;
};
}  // namespace

// The holder stands at y 1 so that world and local heights differ. The gem starts at world height
// 5 and must turn at world height 3; a maxY taken as a local height would turn it at 3 + 1 = 4.
TEST_F(DecorationsTest, APickupAboveMaxYBobsDownToMaxYAndBackToItsStart) {
  SceneObject* holder = scene.CreateObject("Holder");
  holder->localPosition = {0, 1, 0};
  SceneObject* gem = scene.CreateObject("Gem", holder);
  gem->SetPosition({2, 5, 1});
  auto* spin = gem->AddComponent<DiamonSpin>();
  spin->maxY = 3;
  spin->animationSpeed = 2;
  spin->rotationSpeed = 90;
  scene.Start();
  // Both start outside the gem's path, so the first tick replaces them. The 600 ticks of 0.05 s
  // cover 30 seconds, time enough to reach both turning points.
  float lowest = 100, highest = -100;
  for (int i = 0; i < 600; ++i) {
    scene.Tick(0.05f);
    lowest = std::min(lowest, gem->Position().y);
    highest = std::max(highest, gem->Position().y);
    EXPECT_NEAR(gem->Position().x, 2, 1e-4f);
  }
  EXPECT_NEAR(lowest, 3, 1e-4f) << "maxY is a height, not an amplitude";
  EXPECT_NEAR(highest, 5, 1e-4f);
  EXPECT_NE(gem->Rotation(), glm::quat(1, 0, 0, 0)) << "it spins";
}

TEST_F(DecorationsTest, APickupReenabledSpinsWhereItStoppedWithoutBobbing) {
  SceneObject* gem = scene.CreateObject("Gem");
  auto* spin = gem->AddComponent<DiamonSpin>();
  spin->maxY = 2;
  spin->animationSpeed = 1;
  spin->rotationSpeed = 45;
  scene.Start();
  Frames(2);  // the first move reaches the start height, then a rest
  Frames(30);
  const float stoppedAt = gem->Position().y;
  // The gem began at height 0. Without this check, the equality at the end would also hold for a
  // gem that never moved.
  EXPECT_GT(stoppedAt, 0.1f);
  spin->SetEnabled(false);
  EXPECT_FALSE(spin->IsBobbing());
  spin->SetEnabled(true);
  const glm::quat before = gem->Rotation();
  Frames(60);
  // Exact equality is meant: after being enabled again the gem may turn but not move at all.
  EXPECT_EQ(gem->Position().y, stoppedAt);
  EXPECT_NE(gem->Rotation(), before);
}

// Deep hangs under Plain, two levels below the effect, and so must keep the default white while
// the effect itself and Sparks turn red.
TEST_F(DecorationsTest, ParticleColourReachesDirectChildrenOnlyAndTheEffectEndsAfterASecond) {
  SceneObject* effect = scene.CreateObject("Death");
  auto* own = effect->AddComponent<ParticleSystem>();
  auto* childEffect = scene.CreateObject("Sparks", effect)->AddComponent<ParticleSystem>();
  SceneObject* plain = scene.CreateObject("Plain", effect);
  auto* grandchild = scene.CreateObject("Deep", plain)->AddComponent<ParticleSystem>();
  auto* colorer = effect->AddComponent<SetPatricleColor>();
  scene.Start();
  const Color red{1, 0, 0, 1};
  colorer->SetColor(red);
  EXPECT_EQ(own->startColor, red);
  EXPECT_EQ(childEffect->startColor, red);
  EXPECT_EQ(grandchild->startColor, Color::White());
  // 55 frames are about 0.92 s and 65 about 1.08 s, so the two checks enclose the one second. The
  // second looks the effect up by name because the pointer may no longer be valid once the object
  // is removed.
  Frames(55);
  EXPECT_FALSE(effect->IsDestroyed());
  Frames(10);
  EXPECT_TRUE(scene.Find("Death") == nullptr);
}

TEST_F(DecorationsTest, ParticlesSpawnOnceColouredLikeTheRendererOrWithAWarning) {
  auto deathEffect = [](Scene& s) {
    SceneObject* o = s.CreateObject("Effect");
    // A turn other than identity, so that the check below can tell a kept template rotation from
    // one that was reset.
    o->localRotation = glm::angleAxis(1.0f, glm::vec3(0, 0, 1));
    o->AddComponent<ParticleSystem>();
    o->AddComponent<SetPatricleColor>();
    return o;
  };
  SceneObject* figure = scene.CreateObject("Figure");
  figure->localPosition = {1, 0, 2};
  // The renderer sits on a child, so the spawner has to look below its own object to find the
  // colour.
  auto* body = scene.CreateObject("Body", figure)->AddComponent<MeshRenderer>();
  body->material.color = {0, 0, 1, 1};
  auto* spawner = figure->AddComponent<SpawnParticles>();
  spawner->particles = deathEffect;
  SceneObject* bare = scene.CreateObject("Bare");
  auto* bareSpawner = bare->AddComponent<SpawnParticles>();
  bareSpawner->particles = deathEffect;
  scene.Start();

  spawner->CreateParticles();
  SceneObject* first = spawner->ParticleInstance();
  ASSERT_NE(first, nullptr);
  // The figure stands at (1, 0, 2), so the effect appears one unit above it.
  EXPECT_EQ(first->Position(), glm::vec3(1, 1, 2));
  EXPECT_NEAR(glm::angle(first->Rotation()), 1.0f, 1e-5f) << "the template's own rotation";
  EXPECT_EQ(first->GetComponent<ParticleSystem>()->startColor, Color(0, 0, 1, 1));
  spawner->CreateParticles();
  // A second call must leave the first effect as the instance and not replace it.
  EXPECT_EQ(spawner->ParticleInstance(), first);

  // Bare has no renderer to take a colour from. That costs one warning, but the effect is still
  // made.
  LogCapture capture;
  bareSpawner->CreateParticles();
  EXPECT_EQ(capture.Count(LogLevel::WARNING, "Particle Effect or Bare are set incorectly"), 1);
  EXPECT_NE(bareSpawner->ParticleInstance(), nullptr);
}

TEST_F(DecorationsTest, RandomPicturesAndWordsCanBeAnyEntryTheLastIncluded) {
  Random::Seed(5);
  SceneObject* face = scene.CreateObject("Face");
  auto* image = face->AddComponent<UIImage>();
  auto* emoji = face->AddComponent<RandomEmoji>();
  // With a single entry the pick at start is certain, whatever the generator gives.
  emoji->emojis = {"emoji_happy"};
  scene.Start();
  EXPECT_EQ(image->picture, "emoji_happy");
  emoji->emojis = {"a", "b", "c"};
  std::set<std::string> pictures;
  for (int i = 0; i < 200; ++i) {
    // Switching the component off and on draws a new picture; replacing the list alone does not.
    emoji->SetEnabled(false);
    emoji->SetEnabled(true);
    pictures.insert(image->picture);
  }
  EXPECT_EQ(pictures, (std::set<std::string>{"a", "b", "c"}));

  std::set<std::string> words;
  // 2000 draws over 19 words make a missed word practically impossible if each can come up, so a
  // pick that left out the last entry would show as 18.
  for (int i = 0; i < 2000; ++i) words.insert(LevelCompleteWords::GetRandomWord());
  EXPECT_EQ(words.size(), 19u);
  EXPECT_TRUE(words.count("AMAZING!") && words.count("YEAH!"));
  EXPECT_EQ(LevelLoseWords::levelloseWords(), LevelCompleteWords::levelCompleteWords());
  EXPECT_TRUE(LevelCompleteWords::levelFailedWords().empty());
}

TEST_F(DecorationsTest, PopUpsAndTimedObjectsRemoveThemselves) {
  SceneObject* pop = scene.CreateObject("Pop");
  pop->AddComponent<PopNumber>();
  SceneObject* early = scene.CreateObject("EarlyPop");
  auto* earlyPop = early->AddComponent<PopNumber>();
  SceneObject* timed = scene.CreateObject("Timed");
  timed->AddComponent<DestroyAfterSeconds>()->seconds = 2;
  scene.Start();
  earlyPop->SetEnabled(false);
  // Read before the next frame, while the object is marked destroyed but still there to ask.
  EXPECT_TRUE(early->IsDestroyed()) << "a disabled pop-up goes at once";
  // The pop-up is still there after 25 frames (about 0.42 s) and gone after 35 (about 0.58 s).
  Frames(25);
  EXPECT_FALSE(pop->IsDestroyed());
  Frames(10);
  EXPECT_EQ(scene.Find("Pop"), nullptr);
  EXPECT_NE(scene.Find("Timed"), nullptr);
  // 125 frames in all, about 2.08 s, just past the 2 seconds set above.
  Frames(90);
  EXPECT_EQ(scene.Find("Timed"), nullptr);
}

TEST_F(DecorationsTest, SpinTurnsAboutTheForwardAxis) {
  SceneObject* glow = scene.CreateObject("Glow");
  glow->AddComponent<Spin>()->spinSpeed = 90;
  scene.Start();
  Frames(60);
  // One second at 90 degrees per second. A frame turns it by 1.5 degrees, so the tolerance of 0.5
  // also catches one frame too many or too few.
  EXPECT_NEAR(glow->EulerAngles().z, 90, 0.5f);
  // A turn about the forward axis leaves that axis where it is; a turn about another would tip it
  // away from z.
  EXPECT_NEAR(glow->Forward().z, 1, 1e-4f);
}

TEST_F(DecorationsTest, ADeveloperJumpShowsTheNewLevelAtOnce) {
  SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
  SceneObject* manager = scene.CreateObject("GameManager");
  auto* gm = manager->AddComponent<GameManager>();
  manager->AddComponent<PlayerDataManager>();
  SceneObject* panel = scene.CreateObject("DeveloperPanel");
  auto* dev = panel->AddComponent<DevelopmentUI>();
  auto* label = scene.CreateObject("DevLevelLabel", panel)->AddComponent<UILabel>();
  dev->levelLabel = label;
  scene.Start();
  Frames(1);
  EXPECT_EQ(label->text, "") << "the label waits for the level chosen at start";
  Frames(6);
  EXPECT_EQ(label->text, "LEVEL: " + std::to_string(gm->LevelIndex()));
  gm->SetLevelIndex(4);
  // Label and level agree on 4 before the jump, so a label that is not refreshed shows up as soon
  // as the level differs.
  label->text = "LEVEL: 4";
  int seenStep = 0;
  struct StepWatch {
    int* out;
    void Seen(int step) { *out = step; }
  } watch{&seenStep};
  EventsManager::LoadDevLevelEvent.Subscribe(&watch, &StepWatch::Seen);
  // No frame runs between this call and the checks, so both the event and the new label text must
  // come from within the call.
  dev->DevelopmentGoToLevel(-1);
  EventsManager::LoadDevLevelEvent.Unsubscribe(&watch, &StepWatch::Seen);
  EXPECT_EQ(seenStep, -1);
  // Has to hold before the label is compared: if the level were still 4, the old text would match
  // without any refresh.
  ASSERT_NE(gm->LevelIndex(), 4);
  EXPECT_EQ(label->text, "LEVEL: " + std::to_string(gm->LevelIndex()));
}
