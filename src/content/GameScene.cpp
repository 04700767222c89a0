// The game scene: the game manager object and the services, and the order of every builder.
#include "content/Content.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "levels/LevelLoader.h"
#include "platform/scene/Scene.h"
#include "platform/services/AnalyticsLog.h"
#include "services/AnalyticsManager.h"
#include "services/HapticManager.h"

void BuildGameScene(Scene& scene, SceneRefs& refs) {
  BuildScoreKeeping(scene, refs);
  BuildGameManager(scene, refs);
  BuildWorld(scene, refs);
  BuildPuzzle(scene, refs);
  BuildBattle(scene, refs);
  BuildScreens(scene, refs);
  BuildBattleCounters(scene, refs);
  BuildMotionEffects(scene, refs);
  BuildServices(scene, refs);
}

void BuildGameManager(Scene& scene, SceneRefs& refs) {
  refs.gameManager = scene.CreateObject("GameManager");
  refs.gameManager->AddComponent<GameManager>();
  auto* loader = refs.gameManager->AddComponent<LevelLoader>();
  // The colours the level paints before any level has: the first level's palette, so that
  // nothing is drawn transparent or black by accident.
  loader->playerColor = Color(0x2A / 255.0f, 0x9D / 255.0f, 0x8F / 255.0f);
  loader->enemyColor = Color(0xD6 / 255.0f, 0x28 / 255.0f, 0x28 / 255.0f);
  loader->skyColor = DEFAULT_SKY;
  refs.gameManager->AddComponent<PlayerDataManager>();
}

void BuildServices(Scene& scene, SceneRefs& refs) {
  SceneObject* haptics = scene.CreateObject("HapticManager");
  haptics->AddComponent<HapticManager>();
  // The local analytics backends write their log where the settings live.
  AnalyticsLog::Shared().SetDataDirectory(refs.options.dataDir);
  scene.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
  BuildSound(scene, refs);
}
