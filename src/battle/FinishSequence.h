// The final clash of a level: pairs the player's meeples with the enemies one to one, gives every
// figure its target, fixes the outcome from the two head counts, and announces it once the losing
// side has been wiped out. At the first collision of the clash it slows every figure down.
#pragma once
#include <vector>

#include "core/ConnectionList.h"
#include "platform/scene/Component.h"

class Meeple;
class EnemyMeeple;
class LevelLoader;

class FinishSequence : public Component {
 public:
  // Where enemies without an opponent run to when the player is outnumbered.
  SceneObject* gatheringArea = nullptr;
  // The head counts the last clash was decided on, for the lose screen.
  int crowdAtClash = 0;
  int enemiesAtClash = 0;
  // The living figures of the clash: the level builder's own lists from the finish on.
  std::vector<Meeple*>* playerMeeples = &_noMeeples;
  std::vector<EnemyMeeple*>* enemyMeeples = &_noEnemies;

  // From the first collision of the clash until its outcome is announced.
  bool MeeplesClashed() const { return _meeplesClashed; }

  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }

  void Finish();
  void SlowMeeples();
  void RemoveEnemy(EnemyMeeple* enemyMeeple);
  void RemovePlayerMeeple(Meeple* meeple);
  // A level starting to load ends the clash of the level before it: an outcome still waiting
  // would otherwise be announced in the new level.
  void CancelClash();

  Routine LevelWon();
  Routine LevelLost();

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  LevelLoader* Loader() const;
  static int CurrentLevel();

  std::vector<Meeple*> _noMeeples;
  std::vector<EnemyMeeple*> _noEnemies;
  RoutineId _outcome = 0;
  bool _meeplesClashed = false;
  ConnectionList _subscriptions;
};
