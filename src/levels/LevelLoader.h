// The level builder: turns one level definition into tubes, meeples and enemies, announces the
// level's colours, and keeps the lists of the level's figures for the finish sequence.
#pragma once
#include <cstdint>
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
  ObjectTemplate enemyMeepleTemplate;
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

  int NumberOfLevels() const { return _numberOfLevels; }
  // The point around which the enemies appear; the scene sets it.
  SceneObject* EnemySpawn() const { return _enemySpawn; }
  void SetEnemySpawn(SceneObject* spawn) { _enemySpawn = spawn; }
  // The figures of the current level, created once and only cleared and refilled: the finish
  // sequence works on these very lists.
  std::vector<Meeple*>& PlayerMeeplesCreated() { return _playerMeeplesCreated; }
  std::vector<EnemyMeeple*>& EnemyMeeplesCreated() { return _enemyMeeplesCreated; }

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
  // Read through the accessors above only.
  SceneObject* _enemySpawn = nullptr;
  int _numberOfLevels = 0;
  std::vector<Meeple*> _playerMeeplesCreated;
  std::vector<EnemyMeeple*> _enemyMeeplesCreated;
  std::vector<std::uint8_t> _buildable;  // by level number; index 0 unused
  ConnectionList _subscriptions;
};
