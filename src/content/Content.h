// The scene's content, built in code: every object, template and tuning value. GameScene.cpp
// calls the builders below in this order; each subsystem's builder lives in its own file.
#pragma once
#include <string>

#include "platform/Color.h"

class Scene;
class SceneObject;

struct SceneOptions {
  bool showAds = true;
  // Where the analytics log is written; empty keeps its lines in memory (tests).
  std::string dataDir;
};

// The sky the scene shows until a level paints its own.
inline constexpr Color DEFAULT_SKY{0x8E / 255.0f, 0xCA / 255.0f, 0xE6 / 255.0f, 1.0f};

// Objects the builders share.
struct SceneRefs {
  SceneOptions options;
  // Carries GameManager, LevelLoader, PlayerDataManager, InputManager, FinishSequence, AdsManager.
  SceneObject* gameManager = nullptr;
  SceneObject* camera = nullptr;
  SceneObject* world = nullptr;  // parent of the level's scenery
  SceneObject* playerTubeRoot = nullptr;
  SceneObject* gatheringArea = nullptr;
  SceneObject* enemySpawn = nullptr;
  SceneObject* clashArea = nullptr;
  SceneObject* canvas = nullptr;  // root of the screens
};

// Builds the whole scene (not yet started).
void BuildGameScene(Scene& scene, SceneRefs& refs);

// The builders, in the order they run. The meeple counter is added first of all because it must
// subscribe to the bus before the game flow controller (a restart resets the count, then rebuilds).
void BuildScoreKeeping(Scene& scene, SceneRefs& refs);  // BattleContent.cpp
void BuildGameManager(Scene& scene, SceneRefs& refs);   // GameScene.cpp
void BuildWorld(Scene& scene, SceneRefs& refs);         // WorldContent.cpp: camera, light, ground
void BuildPuzzle(Scene& scene, SceneRefs& refs);        // PuzzleContent.cpp
void BuildBattle(Scene& scene, SceneRefs& refs);        // BattleContent.cpp
void BuildScreens(Scene& scene, SceneRefs& refs);       // ScreenContent.cpp
void BuildBattleCounters(Scene& scene, SceneRefs& refs);  // BattleContent.cpp: fills the screens' counter boxes
void BuildMotionEffects(Scene& scene, SceneRefs& refs);   // EffectsContent.cpp: bursts, clash effects, crowd counts
void BuildServices(Scene& scene, SceneRefs& refs);      // GameScene.cpp: haptics, analytics, sound
void BuildSound(Scene& scene, SceneRefs& refs);         // SoundContent.cpp: the sounds and their player
