// One of the two on-screen counters of the end game: the player's shows how many meeples stand
// in the gathering area, the enemies' how many enemies wait; both count down as figures die in
// the clash, and each paints its board in its side's colour.
#pragma once
#include "core/ConnectionList.h"
#include "platform/Color.h"
#include "platform/scene/Component.h"

class Meeple;
class EnemyMeeple;
class UILabel;

class MeepleNumberDisplay : public Component {
 public:
  SceneObject* scoreBoard = nullptr;  // carries the image painted in the side's colour
  int meeplesSpawned = 0;             // the number the counter stands at, for either side
  bool isPlayer = false;
  UILabel* text = nullptr;

  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }

  void Reset();
  void SetEnemyMeepleNumbers(int enemyNumber);
  void IncreaseMeeples(bool initial);
  void ReduceEnemyCounter(EnemyMeeple* meeple);
  void ReducePlayerCounter(Meeple* meeple);
  void PaintNumberDisplay(Color color);

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  void Show(int number);
  void CountDown();
  ConnectionList _subscriptions;
};
