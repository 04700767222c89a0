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
  BuildServices(scene, refs);
}

void BuildGameManager(Scene& scene, SceneRefs& refs) {
  refs.gameManager = scene.CreateObject("GameManager");
  refs.gameManager->AddComponent<GameManager>();
  refs.gameManager->AddComponent<LevelLoader>();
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
