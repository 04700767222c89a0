// An enemy figure of the final clash: it waits in the clash area, charges at the target the
// finish sequence gives it, kills its paired meeple and itself on contact, and dances when the
// player loses.
#pragma once
#include "core/ConnectionList.h"
#include "platform/Color.h"
#include "platform/Handle.h"
#include "platform/render/Material.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"

class EnemyMeeple : public Component {
 public:
  ObjectTemplate deathParticles;
  Material deathMaterial;
  float moveSpeed = 10.0f;
  Handle<SceneObject> meepleTarget;
  Color enemyColor;
  bool hasClashed = false;

  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }
  void OnTriggerContact(BoxCollider& other) override;

  void SetColor(Color _enemyColor);
  void SetTarget(SceneObject* target) { meepleTarget = target; }
  void DestroyInBattle();

  // Event handlers.
  void Destroy();
  void Destroy(int index);
  void MoveToPlayer();
  void LevelLost();
  void SlowMeeple();

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  Routine MoveToPlayerMeeple(Handle<SceneObject> meepleToMoveTo);
  // Whether the finish sequence has already announced this clash's first collision.
  bool MeeplesClashed() const;
  ConnectionList _subscriptions;
};
