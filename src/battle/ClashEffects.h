// Makes the clash readable: a flash with sparks where an enemy and its meeple meet, and puffs of
// dust kicked up under both crowds while they charge. Both come from pools made with the scene,
// so a clash of hundreds of figures creates nothing per kill or per frame.
#pragma once
#include "core/ConnectionList.h"
#include "platform/render/EffectPool.h"
#include "platform/scene/Component.h"

class EnemyMeeple;
class LevelLoader;

class ClashEffects : public Component {
 public:
  LevelLoader* levelLoader = nullptr;  // its two figure lists are the crowds
  EffectPool impacts;
  EffectPool dust;
  float dustInterval = 0.03f;  // seconds between two puffs, the crowds taking turns
  float impactHeight = 0.5f;   // over the ground, about the figures' middle

  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }
  void OnFrame() override;

  bool Charging() const { return _charging; }

  void StartCharge();
  void EndCharge();
  void Clear();
  void Impact(EnemyMeeple* enemy);

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  ConnectionList _subscriptions;
  bool _charging = false;
  float _dustTimer = 0;
  unsigned _dustCount = 0;
};
