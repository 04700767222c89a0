// The battle's scenery: meeple counts, enemy spawn point, clash area.
#include "content/Content.h"
#include "platform/scene/Scene.h"

void BuildScoreKeeping(Scene& scene, SceneRefs& refs) {}

void BuildBattle(Scene& scene, SceneRefs& refs) {
  refs.enemySpawn = scene.CreateObject("EnemySpawn", refs.world);
  refs.clashArea = scene.CreateObject("ClashArea", refs.world);
}
