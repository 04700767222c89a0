// The bar between the gathering area and the clash: it opens when the finish starts and is put
// back when a level has been loaded.
#pragma once
#include "core/ConnectionList.h"
#include "platform/scene/Component.h"

class BarAnimatorScript : public Component {
 public:
  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }

  void Finish();
  void Reset();

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  ConnectionList _subscriptions;
};
