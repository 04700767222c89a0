// Counts the player's meeples of the current level, those built with it and those spawned in
// play, and their arrivals in the gathering area; the arrival that completes both counts
// starts the finish.
#pragma once
#include "core/ConnectionList.h"
#include "platform/scene/Component.h"

class Meeple;

class ScoreManager : public Component {
 public:
  int playerTracker = 0;   // starting meeples arrived
  int meeplesInPlace = 0;  // spawned meeples arrived
  int meeplesSpawned = 0;  // spawned meeples registered

  // Starting meeples registered.
  int MeepleNumber() const { return _meepleNumber; }
  void SetMeepleNumber(int value) { _meepleNumber = value; }

  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }

  void ResetScore();
  void IncreaseStartingMeeples(Meeple* startingMeeple);
  void IncreaseMeeples(Meeple* meepleSpawned);
  void CountMeeples(bool initial);
  void KeepScore(bool isSpawnedMeeple);

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  int _meepleNumber = 0;  // read and written through the accessors above only
  ConnectionList _subscriptions;
};
