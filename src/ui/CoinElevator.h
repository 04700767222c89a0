// A second coin source: AwardCoins spawns COINSPERLEVEL coins at once around a spawn rect, and
// every physics step moves them to the counter, letting at most one arrive per step. No code
// calls AwardCoins; a control of the screens may.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/Handle.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"

class UIRect;

class CoinElevator : public Component {
 public:
  float spawningAmountMod = 1.0f;  // read by no operation
  ObjectTemplate coinTemplate;
  Handle<UIRect> spawnAreaReference;
  Handle<UIRect> collectionAreaReference;
  std::vector<Handle<SceneObject>> coins;  // spawned and still moving, in spawn order

  void OnPhysicsStep() override;

  void AwardCoins();
  void SpawnCoin();

 private:
  // Kept as the coin source's own record; no operation reads them.
  std::vector<UIRect*> _spawnedObjects;
  [[maybe_unused]] glm::vec2 _spawnAreaSize{0.0f};
  [[maybe_unused]] UIRect* _dummySpawnArea = nullptr;
  [[maybe_unused]] UIRect* _dummyCollectionArea = nullptr;
};
