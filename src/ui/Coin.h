// One flying coin image: it flies across the screens to the coin counter, raises
// CoinCollectedEvent when it gets there and destroys itself. A level that is lost, restarted or
// loaded destroys it in flight, uncounted.
#pragma once
#include "core/ConnectionList.h"
#include "platform/Handle.h"
#include "platform/scene/Component.h"

class UIRect;

class Coin : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void Destroy();
  // Starts the flight towards the counter's rect; its first step runs at once.
  void MoveToCollectionArea(UIRect* collectionArea);

 private:
  Routine FlyTo(Handle<UIRect> target);
  ConnectionList _subscriptions;
};
