// The level builder: turns one level definition into tubes, meeples and enemies, announces the
// level's colours, and keeps the lists of the level's figures for the finish sequence.
#pragma once
#include <string>
#include <vector>

#include "core/ConnectionList.h"
#include "platform/Color.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"

class Meeple;
class EnemyMeeple;
class Tube;

class LevelLoader : public Component {
 public:
  // Pads under every tube of the scene; levels that ask for more cannot be built.
  static constexpr int PADS_PER_TUBE = 8;

  SceneObject* PlayerTubeRoot = nullptr;
  SceneObject* enemySpawn = nullptr;
  ObjectTemplate enemyMeepleTemplate;
  int numberOfLevels = 0;
  int activeTubes = 0;
  int emptyTubes = 0;
  int filledTubes = 0;
  int meeplesPerColor = 0;
  int numberOfEnemies = 0;
  Color enemyColor;
  Color playerColor;
  Color skyColor;
  std::vector<std::string> colorsInLevel;
  std::vector<std::string> modifiersInLevel;
  std::vector<Meeple*> playerMeeplesCreated;
  std::vector<EnemyMeeple*> enemyMeeplesCreated;

  int NumberOfLevels() const { return numberOfLevels; }
  SceneObject* EnemySpawn() const { return enemySpawn; }
  std::vector<Meeple*>& PlayerMeeplesCreated() { return playerMeeplesCreated; }
  std::vector<EnemyMeeple*>& EnemyMeeplesCreated() { return enemyMeeplesCreated; }

  void OnCreate() override;
  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }

  void LoadLevel(int levelIndex);
  void GenerateLevel();
  void GeneratePlayer();
  void GenerateEnemy();
  void SetLevelColors();
  void SetMeeplesColor(int perColor, const std::vector<std::string>& colorCodes,
                       const std::vector<SceneObject*>& meeplesGenerated);
  void RegisterMeeple(Meeple* meepleSpawned);
  // Where the ads service is asked whether to show an interstitial.
  void RequestInterstitial();

  void RegisterToEvents();
  void UnregisterFromEvents();

  // Levels that break a rule of the document are reported once, when it is loaded, and never built.
  bool IsLevelBuildable(int levelIndex) const;
  bool HasBuildableLevel() const;
  // levelIndex itself when it can be built, otherwise the next one that can in `direction`
  // (+1 or -1), wrapping around the document.
  int ResolveBuildableLevel(int levelIndex, int direction) const;

 private:
  std::vector<bool> _buildable;  // by level number; index 0 unused
  ConnectionList _subscriptions;
};
