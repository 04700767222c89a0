// The figure and effect templates. A figure is a root object carrying its behaviour, the
// animation controller and a hit box, with its body on a child named "Body".
#include "content/FigureTemplates.h"

#include "battle/EnemyMeeple.h"
#include "battle/FigureBounce.h"
#include "battle/MeepleAnimatorScript.h"
#include "content/PhysicsLayers.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel3D.h"
#include "content/art/Meshes.h"
#include "platform/scene/Scene.h"
#include "puzzle/Meeple.h"
#include "puzzle/MeepleSymbols.h"
#include "ui/DestroyAfterSeconds.h"
#include "ui/PopNumber.h"
#include "ui/PopNumberRise.h"
#include "ui/SetPatricleColor.h"

namespace {
constexpr float FIGURE_SCALE = 1.25f;

// A figure's death material shows its colour's alpha as transparency, for the fade-out.
Material DeathMaterial() {
  Material m;
  m.name = "FigureDeath";
  m.transparent = true;
  return m;
}

// The parts every figure shares. The hit box starts switched off: a meeple's box goes on when it
// reaches the gathering area, an enemy's when the level builder has made the crowd, so boxes of
// figures standing in tubes never catch a tap meant for the tube.
SceneObject* BuildFigure(Scene& scene, const char* name) {
  SceneObject* figure = scene.CreateObject(name);
  auto* animator = figure->AddComponent<Animator>();
  animator->controller = FigureController();
  auto* box = figure->AddComponent<BoxCollider>();
  box->center = {0, 0.4f, 0};
  box->size = {0.5f, 0.8f, 0.5f};
  box->SetEnabled(false);
  auto* animation = figure->AddComponent<MeepleAnimatorScript>();
  animation->fadeDuration = 1.0f;
  SceneObject* body = scene.CreateObject("Body", figure);
  // A thicker slab than the model's, so a figure walking across the view still reads as a
  // figure and not as a sliver; larger than the model, to be seen in a tube on a phone. The
  // depth stays clear of the next meeple in a tube's line.
  body->localScale = {FIGURE_SCALE, FIGURE_SCALE, 1.7f};
  auto* renderer = body->AddComponent<MeshRenderer>();
  renderer->mesh = "meeple";
  renderer->posedByParent = true;
  renderer->skinned = true;
  renderer->castShadows = true;
  renderer->material.name = "Figure";
  renderer->material.surface = SURFACE_TOON;
  figure->AddComponent<FigureBounce>();
  return figure;
}

AnimState State(const char* name, float length, bool loop = true) { return AnimState{name, name, length, loop}; }
}  // namespace

std::shared_ptr<const AnimatorController> FigureController() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Figure";
    c->states = {State("Idle1", 2.0f), State("Idle2", 2.4f), State("Idle3", 1.8f), State("Run", 0.45f),
                 State("Dance1", 0.8f), State("Dance2", 1.0f), State("Dance3", 1.2f), State("Death", 1.0f, false)};
    c->defaultState = "Idle1";
    const int idle[] = {c->StateIndex("Idle1"), c->StateIndex("Idle2"), c->StateIndex("Idle3")};
    const int run = c->StateIndex("Run"), death = c->StateIndex("Death");
    const int runParameter = Animator::ParameterId("Run"), idleParameter = Animator::ParameterId("IdleIndex");
    c->transition = [=](const Animator& a) -> int {
      const int state = a.CurrentState();
      if (state == death) return -1;
      if (a.GetBool(runParameter)) return state == run ? -1 : run;
      if (state != run) return -1;
      const int index = a.GetInteger(idleParameter);
      return idle[index >= 1 && index <= 3 ? index - 1 : 0];
    };
    c->transitionReadsStateAndParameters = true;
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> ArrowController(bool exitArrow) {
  static const auto entry = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "EntryArrow";
    c->states = {State("ArrowAnimationEntry", 0.8f)};
    c->defaultState = "ArrowAnimationEntry";
    return std::shared_ptr<const AnimatorController>(c);
  }();
  static const auto exit = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "ExitArrow";
    c->states = {State("ArrowAnimationExit", 0.8f)};
    c->defaultState = "ArrowAnimationExit";
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return exitArrow ? exit : entry;
}

std::shared_ptr<const AnimatorController> BarController() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Bar";
    c->states = {State("Empty", 1.0f), State("BarHandleAnimationOpen", 0.6f, false)};
    c->defaultState = "Empty";
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return controller;
}

ObjectTemplate DeathParticlesTemplate() {
  return [](Scene& scene) {
    SceneObject* root = scene.CreateObject("DeathParticles");
    // The burst goes up and out; the template's rotation is kept by every copy.
    root->SetEulerAngles({-90, 0, 0});
    auto* puff = root->AddComponent<ParticleSystem>();
    puff->shape = "puff";
    puff->count = 14;
    puff->lifetime = 0.7f;
    puff->speed = 3.0f;
    puff->gravity = 2.0f;
    puff->size = 0.22f;
    SceneObject* sparks = scene.CreateObject("Sparks", root);
    auto* spark = sparks->AddComponent<ParticleSystem>();
    spark->shape = "spark";
    spark->count = 10;
    spark->lifetime = 0.5f;
    spark->speed = 5.0f;
    spark->size = 0.08f;
    root->AddComponent<SetPatricleColor>();
    return root;
  };
}

ObjectTemplate MeepleTemplate() {
  return [](Scene& scene) {
    SceneObject* figure = BuildFigure(scene, "Meeple");
    figure->GetComponent<BoxCollider>()->layer = MEEPLE_LAYER;
    auto* meeple = figure->AddComponent<Meeple>();
    meeple->moveSpeedTubes = FigureSpeeds::TUBES;
    meeple->moveSpeedPedastle = FigureSpeeds::PEDASTLE;
    meeple->deathMaterial = DeathMaterial();
    meeple->deathParticles = DeathParticlesTemplate();
    // The colour's symbol, shown while the meeple wears a level colour.
    SceneObject* badge = scene.CreateObject("Symbol", figure);
    badge->localScale = {0.34f, 0.34f, 0.34f};
    auto* ink = badge->AddComponent<MeshRenderer>();
    ink->mesh = Meshes::SymbolName(0);
    ink->material.name = "Symbol";
    ink->material.unlit = true;
    // Over the head, which stands at 0.8 of the figure's scale.
    badge->AddComponent<SymbolBadge>()->chestHeight = 0.8f * FIGURE_SCALE + 0.1f;
    badge->SetActive(false);
    return figure;
  };
}

ObjectTemplate EnemyMeepleTemplate() {
  return [](Scene& scene) {
    SceneObject* figure = BuildFigure(scene, "EnemyMeeple");
    figure->GetComponent<BoxCollider>()->layer = ENEMY_LAYER;
    auto* enemy = figure->AddComponent<EnemyMeeple>();
    enemy->moveSpeed = FigureSpeeds::ENEMY;
    enemy->deathMaterial = DeathMaterial();
    enemy->deathParticles = DeathParticlesTemplate();
    return figure;
  };
}

ObjectTemplate ConfettiTemplate() {
  return [](Scene& scene) {
    SceneObject* root = scene.CreateObject("Confetti");
    root->SetActive(false);
    auto* burst = root->AddComponent<ParticleSystem>();
    burst->shape = "confetti";
    burst->multiColor = true;
    burst->count = 28;
    burst->lifetime = 1.2f;
    burst->speed = 4.5f;
    root->AddComponent<DestroyAfterSeconds>()->seconds = 2;
    return root;
  };
}

ObjectTemplate PopNumberTemplate() {
  return [](Scene& scene) {
    SceneObject* root = scene.CreateObject("PopNumber");
    root->SetActive(false);
    auto* label = root->AddComponent<TextLabel3D>();
    // Large enough to read from the tube row on a phone; the outline keeps it clear on any sky.
    label->height = 0.8f;
    label->outline = true;
    label->outlineContrast = 6.0f;
    root->AddComponent<PopNumber>();
    root->AddComponent<PopNumberRise>();
    return root;
  };
}
