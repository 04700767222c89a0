// Tints the fog's renderer with the level's sky colour, so the horizon melts into the sky.
#pragma once
#include "core/ConnectionList.h"
#include "platform/Color.h"
#include "platform/scene/Component.h"

class FogColoring : public Component {
 public:
  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }

  void ColorFog(Color color);

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  ConnectionList _subscriptions;
};
