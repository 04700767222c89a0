// The battle's scenery and its components: the meeple counts, the enemy spawn point and clash
// area, the finish sequence, the fog, and the camera's letterbox and slide to the clash.
#include "battle/CameraMove.h"
#include "battle/CameraScript.h"
#include "content/TubeRowFraming.h"
#include "battle/FinishSequence.h"
#include "battle/FogColoring.h"
#include "battle/MeepleNumberDisplay.h"
#include "battle/ScoreManager.h"
#include "content/Content.h"
#include "content/FigureTemplates.h"
#include "content/PhysicsLayers.h"
#include "levels/LevelLoader.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UILabel.h"

namespace {
// Quick enough to arrive over the clash area before the two crowds meet.
constexpr float CAMERA_MOVE_SPEED = 11.0f;  // units per second

// The z the camera takes so that the ground point it looks at moves onto the clash area: it
// keeps its height and angle and slides along z only.
float CameraZOver(const SceneObject& camera, const glm::vec3& point) {
  const glm::vec3 eye = camera.Position();
  const glm::vec3 forward = camera.Forward();
  if (forward.y > -1e-3f) return eye.z;  // not looking down: nothing to frame
  const float groundZ = eye.z + forward.z * (-eye.y / forward.y);
  return eye.z + (point.z - groundZ);
}
}  // namespace

// First of all the builders: the counts must hear a restart before the game flow controller
// rebuilds the level, or they would wipe the rebuilt level's registrations.
void BuildScoreKeeping(Scene& scene, SceneRefs& /*refs*/) {
  scene.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
}

void BuildBattle(Scene& scene, SceneRefs& refs) {
  // Beyond the gathering area and its bar, in line with the camera's slide along z, and near
  // enough that the crowd waits in view at the far end of the puzzle.
  refs.enemySpawn = scene.CreateObject("EnemySpawn", refs.world);
  refs.enemySpawn->localPosition = {0, 0, 5.0f};
  refs.clashArea = scene.CreateObject("ClashArea", refs.world);
  // Where the crowds meet, at the bar: the camera centres its slid view on it.
  refs.clashArea->localPosition = {0, 0, 2.8f};
  if (auto* loader = refs.gameManager->GetComponent<LevelLoader>()) {
    loader->SetEnemySpawn(refs.enemySpawn);
    loader->enemyMeepleTemplate = EnemyMeepleTemplate();
  }

  Physics& physics = scene.GetPhysics();
  physics.IgnoreLayerCollision(MEEPLE_LAYER, MEEPLE_LAYER);
  physics.IgnoreLayerCollision(ENEMY_LAYER, ENEMY_LAYER);

  // On the game manager object, next to the level builder whose figure lists it works on.
  auto* finish = refs.gameManager->AddComponent<FinishSequence>();
  finish->gatheringArea = refs.gatheringArea;

  // A far backdrop in the sky colour, so the ground fades into the sky.
  SceneObject* fog = scene.CreateObject("Fog", refs.world);
  fog->localPosition = {0.0f, 0.0f, 45.0f};
  fog->localScale = {160.0f, 40.0f, 1.0f};
  auto* fogRenderer = fog->AddComponent<MeshRenderer>();
  fogRenderer->mesh = "quad";
  fogRenderer->material.name = "Fog";
  fogRenderer->material.unlit = true;
  fog->AddComponent<FogColoring>();

  if (refs.camera) {
    auto* move = refs.camera->AddComponent<CameraMove>();
    move->cameraMoveSpeed = CAMERA_MOVE_SPEED;
    move->zPositionToMove = CameraZOver(*refs.camera, refs.clashArea->Position());
    refs.camera->AddComponent<CameraScript>();
    refs.camera->AddComponent<TubeRowFraming>();
  }
}

// The counters count on objects of their own that stay active: the game screen that shows the
// boxes is hidden while a level is built, and a counter there would miss the enemy number and
// the paint of the build. Each counter writes into its box on the screens: the box's image is
// its score board and the box's "Count" label its text.
void BuildBattleCounters(Scene& scene, SceneRefs& /*refs*/) {
  SceneObject* counters = scene.CreateObject("MeepleCounters");
  for (bool isPlayer : {true, false}) {
    SceneObject* box = scene.Find(isPlayer ? "PlayerCounter" : "EnemyCounter");
    SceneObject* object = scene.CreateObject(isPlayer ? "PlayerMeepleNumber" : "EnemyMeepleNumber", counters);
    auto* display = object->AddComponent<MeepleNumberDisplay>();
    display->isPlayer = isPlayer;
    display->scoreBoard = box;
    SceneObject* label = box ? box->FindChild("Count") : nullptr;
    display->text = label ? label->GetComponent<UILabel>() : nullptr;
  }
}
