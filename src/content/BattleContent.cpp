// The battle's scenery: meeple counts, enemy spawn point, clash area.
#include "content/Content.h"
#include "content/FigureTemplates.h"
#include "levels/LevelLoader.h"
#include "platform/scene/Scene.h"

void BuildScoreKeeping(Scene& scene, SceneRefs& refs) {}

void BuildBattle(Scene& scene, SceneRefs& refs) {
  // Beyond the gathering area and its bar, in line with the camera's slide along z.
  refs.enemySpawn = scene.CreateObject("EnemySpawn", refs.world);
  refs.enemySpawn->localPosition = {0, 0, 8.0f};
  refs.clashArea = scene.CreateObject("ClashArea", refs.world);
  refs.clashArea->localPosition = {0, 0, 4.5f};
  if (auto* loader = refs.gameManager->GetComponent<LevelLoader>()) {
    loader->enemySpawn = refs.enemySpawn;
    loader->enemyMeepleTemplate = EnemyMeepleTemplate();
  }
}
