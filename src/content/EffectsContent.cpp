// The effects that make the motion read: every sorted tube's burst, the clash's impacts and dust
// and the crowds' head counts over them. All are made here, once, with the scene: the pools are
// fired again for every level and never copied during play.
#include "battle/ClashEffects.h"
#include "battle/CrowdCount.h"
#include "battle/MeepleNumberDisplay.h"
#include "content/Content.h"
#include "levels/LevelLoader.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/Scene.h"
#include "puzzle/Tube.h"
#include "puzzle/TubeCelebration.h"

namespace {
constexpr int IMPACT_POOL = 24;  // kills of one moment that can flash at once
constexpr int DUST_POOL = 24;    // a puff lives 0.55 s, one leaves every 0.03 s

ParticleSystem* AddBurst(Scene& scene, SceneObject* root, const char* childName, const char* shape) {
  SceneObject* object = childName ? scene.CreateObject(childName, root) : root;
  auto* burst = object->AddComponent<ParticleSystem>();
  burst->shape = shape;
  return burst;
}

// Over a sorted tube, in its colour: a flash, a ring along the ground, bits and sparks thrown up.
ObjectTemplate SortBurstTemplate() {
  return [](Scene& scene) {
    SceneObject* root = scene.CreateObject("SortBurst");
    ParticleSystem* ring = AddBurst(scene, root, nullptr, "ring");
    ring->count = 36;
    ring->speed = 10.0f;
    ring->lifetime = 0.65f;
    ring->size = 0.34f;
    ParticleSystem* flash = AddBurst(scene, root, "Flash", "puff");
    flash->count = 1;
    flash->speed = 0.0f;
    flash->lifetime = 0.3f;
    flash->size = 1.1f;
    ParticleSystem* bits = AddBurst(scene, root, "Bits", "confetti");
    bits->count = 56;
    bits->speed = 9.0f;
    bits->gravity = 7.0f;
    bits->lifetime = 1.2f;
    bits->size = 0.17f;
    ParticleSystem* sparks = AddBurst(scene, root, "Sparks", "spark");
    sparks->count = 24;
    sparks->speed = 10.0f;
    sparks->lifetime = 0.5f;
    sparks->size = 0.13f;
    return root;
  };
}

// Where an enemy and its meeple meet: a short white-hot flash and a few sparks.
ObjectTemplate ImpactTemplate() {
  return [](Scene& scene) {
    SceneObject* root = scene.CreateObject("ClashImpact");
    ParticleSystem* flash = AddBurst(scene, root, nullptr, "puff");
    flash->count = 1;
    flash->speed = 0.0f;
    flash->lifetime = 0.22f;
    flash->size = 0.6f;
    ParticleSystem* sparks = AddBurst(scene, root, "Sparks", "spark");
    sparks->count = 10;
    sparks->speed = 6.5f;
    sparks->gravity = 4.0f;
    sparks->lifetime = 0.3f;
    sparks->size = 0.09f;
    return root;
  };
}

// Kicked up at a running figure's feet.
ObjectTemplate DustTemplate() {
  return [](Scene& scene) {
    SceneObject* root = scene.CreateObject("ClashDust");
    ParticleSystem* puff = AddBurst(scene, root, nullptr, "puff");
    puff->count = 4;
    puff->speed = 1.4f;
    puff->lifetime = 0.55f;
    puff->size = 0.16f;
    puff->startColor.a = 0.7f;
    return root;
  };
}
}  // namespace

void BuildMotionEffects(Scene& scene, SceneRefs& refs) {
  if (refs.playerTubeRoot) {
    const ObjectTemplate burst = SortBurstTemplate();
    for (SceneObject* tubeObject : refs.playerTubeRoot->Children()) {
      if (!tubeObject->GetComponent<Tube>()) continue;
      auto* celebration = tubeObject->AddComponent<TubeCelebration>();
      celebration->burst.Fill(scene, burst, tubeObject, 1);
    }
  }

  LevelLoader* loader = refs.gameManager ? refs.gameManager->GetComponent<LevelLoader>() : nullptr;
  SceneObject* clash = scene.CreateObject("ClashEffects");
  auto* effects = clash->AddComponent<ClashEffects>();
  effects->levelLoader = loader;
  effects->impacts.Fill(scene, ImpactTemplate(), clash, IMPACT_POOL);
  effects->dust.Fill(scene, DustTemplate(), clash, DUST_POOL);

  for (bool isPlayer : {true, false}) {
    SceneObject* object = scene.CreateObject(isPlayer ? "PlayerCrowdCount" : "EnemyCrowdCount");
    auto* label = object->AddComponent<TextLabel3D>();
    label->height = 0.8f;
    label->outline = true;
    label->outlineContrast = 6.0f;
    label->color.a = 0.0f;
    auto* count = object->AddComponent<CrowdCount>();
    count->isPlayer = isPlayer;
    // The crowds meet along +z: the enemies come from beyond.
    count->offset = isPlayer ? glm::vec3(0.0f, 1.9f, -0.5f) : glm::vec3(0.0f, 2.5f, 0.9f);
    count->levelLoader = loader;
    count->gatheringArea = refs.gatheringArea;
    SceneObject* counter = scene.Find(isPlayer ? "PlayerMeepleNumber" : "EnemyMeepleNumber");
    count->display = counter ? counter->GetComponent<MeepleNumberDisplay>() : nullptr;
  }
}
