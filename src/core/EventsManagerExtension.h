// The second hub of the event bus: meeple registration and arrival, the finish and the battle,
// coin spawning, and the painting of the level's colours.
#pragma once
#include "core/EventsManager.h"
#include "platform/Color.h"

// Adds the events of the meeples, battle, coins and colours to those of the first hub, with the
// same pattern of one static event and one function that raises it. Inheritance shares the base
// events rather than copying them, so a subscription made through either class name reaches the
// same list. The object types are only declared here, since the events pass pointers; a handler
// that uses the object must include its full type.
class Meeple;
class EnemyMeeple;
class SceneObject;

class EventsManagerExtension : public EventsManager {
 public:
  EventsManagerExtension() = delete;

  static inline Event<int> SendEnemyNumberEvent;
  // Separate from ScorePointEvent in the base hub: raising one does not raise the other, so a
  // listener that needs both must subscribe to both.
  static inline Event<bool> ScorePointExtEvent;
  // Carries the coin object, while the base hub's CoinCollectedEvent carries nothing. The two are
  // raised independently.
  static inline Event<SceneObject*> CollectCoinEvent;
  static inline Event<> AfterLevelWonEvent;
  static inline Event<Meeple*> RegisterStartingMeepleEvent;
  // Raised through OnMeeplesSpawned, which despite its plural name passes one meeple per call.
  static inline Event<Meeple*> RegisterSpawnedMeepleEvent;
  static inline Event<bool> MeepleReachedDestinationEvent;
  static inline Event<> FinishEvent;
  static inline Event<> MeeplesClashedEvent;
  static inline Event<> SlowMeeplesEvent;
  static inline Event<EnemyMeeple*> EnemyDestroyedInBattleEvent;
  static inline Event<Meeple*> MeepleDestroyedInBattleEvent;
  static inline Event<> SpawnCoinsEvent;
  static inline Event<Color> PaintPlayerElementsEvent;
  static inline Event<Color> PaintEnemyElementsEvent;
  static inline Event<Color> PaintSkyEvent;

  static void OnSendEnemyNumber(int numberOfEnemies) { SendEnemyNumberEvent.Raise(numberOfEnemies); }
  static void OnScorePointExt(bool playerScore) { ScorePointExtEvent.Raise(playerScore); }
  static void OnCollectCoin(SceneObject* coinCollected) { CollectCoinEvent.Raise(coinCollected); }
  static void OnAfterLevelWon() { AfterLevelWonEvent.Raise(); }
  static void OnRegisterStartingMeeple(Meeple* startingMeeple) { RegisterStartingMeepleEvent.Raise(startingMeeple); }
  static void OnMeeplesSpawned(Meeple* meeplesSpawned) { RegisterSpawnedMeepleEvent.Raise(meeplesSpawned); }
  static void OnMeepleReachedDestination(bool initial) { MeepleReachedDestinationEvent.Raise(initial); }
  static void OnFinish() { FinishEvent.Raise(); }
  static void OnMeeplesClashed() { MeeplesClashedEvent.Raise(); }
  static void OnSlowMeeples() { SlowMeeplesEvent.Raise(); }
  // The event keeps no copy of the pointer after the raise, so a handler that stores it must look
  // after its lifetime itself.
  static void OnEnemyDestroyedInBattle(EnemyMeeple* enemyDestroyed) { EnemyDestroyedInBattleEvent.Raise(enemyDestroyed); }
  static void OnMeepleDestroyedInBattle(Meeple* meepleDestroyed) { MeepleDestroyedInBattleEvent.Raise(meepleDestroyed); }
  static void OnSpawnCoins() { SpawnCoinsEvent.Raise(); }
  static void OnPaintPlayerElements(Color color) { PaintPlayerElementsEvent.Raise(color); }
  static void OnPaintEnemyElements(Color color) { PaintEnemyElementsEvent.Raise(color); }
  static void OnPaintSky(Color color) { PaintSkyEvent.Raise(color); }
};
