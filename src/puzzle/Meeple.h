// One of the player's figures: taken out of a tube and walked into another at the player's taps,
// lifted and released when its tube is sorted, run to its place in the gathering area, and at
// the finish charged at its enemy, killed in battle, or made to dance when the level is won.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "core/ConnectionList.h"
#include "platform/Color.h"
#include "platform/Handle.h"
#include "platform/render/Material.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"

class Tube;
class MeepleAnimatorScript;

class Meeple : public Component {
 public:
  ObjectTemplate deathParticles;
  Material deathMaterial;
  float moveSpeedTubes = 8.0f;
  float moveSpeedPedastle = 10.0f;
  Handle<SceneObject> meepleToMoveTo;
  RoutineId moving = 0;  // the pop routine or the walk into a tube, while it runs

  // The meeple's colour; SetColor shows it.
  Color TeamColor() const { return _teamColor; }
  void SetTeamColor(Color color) { _teamColor = color; }
  // The object carrying the GatheringArea the meeple runs to; set by the tube that makes it.
  SceneObject* GatheringArea() const { return _gatheringArea; }
  void SetGatheringArea(SceneObject* area) { _gatheringArea = area; }
  bool IsMeepleMoving() const { return moving != 0; }

  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }
  void OnFirstFrame() override { SetColor(); }

  void Pop(const glm::vec3& popPoint);
  void MoveToNewTube(Tube* tubeToMove);
  void RunToGatherArea(Tube* tubeExiting, const glm::vec3& exitPosition);
  void RunToGatherAreaSpawn();
  void Merge(const glm::vec3& positionOfFirstMeeple);
  void SetColor();
  // The badge of the body colour (see MeepleSymbols), or none.
  void ShowSymbol();
  void SetTarget(SceneObject* target) { meepleToMoveTo = target; }
  void DestroyInBattle();

  // Event handlers.
  void SpawnCoin();
  void LevelWon();
  void LevelLost();
  void Destroy();
  void MoveToEnemy();
  void SlowMeeple();

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  // Read and written through the accessors above only.
  Color _teamColor;
  SceneObject* _gatheringArea = nullptr;
  float _backupTime = 0;
  Routine MoveToPopPoint(glm::vec3 popPoint);
  Routine MoveToTube(Tube* tubeToMove);
  Routine MoveToArea(Tube* tubeExiting, glm::vec3 exitPosition, glm::vec3 positionToMove);
  Routine MoveToAreaSpawn(glm::vec3 positionToMove);
  Routine MergeWithFirst(glm::vec3 positionOfFirstMeeple);
  Routine ChargeAtEnemy();

  MeepleAnimatorScript* Animation() const;
  void SetHitBox(bool enabled);
  glm::vec3 AskGatheringArea() const;

  // A meeple flying off after its death in battle is no longer standing: it pays no coin.
  bool _diedInBattle = false;
  ConnectionList _subscriptions;
};
