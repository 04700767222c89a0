// Where sorted meeples assemble before the clash: hands out one standing place per request on a
// slowly widening spiral around the vertical axis through the world origin.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "core/ConnectionList.h"
#include "platform/scene/Component.h"

class GatheringArea : public Component {
 public:
  int numberOfMeeples = 0;
  glm::vec3 positionForMeepleToMove{0.0f};
  float positionsGenerated = 0;  // also the angle, in radians, of the next place
  float stage = 0;               // radius factor
  int circle = 0;                // ring multiplier
  std::vector<glm::vec3> positions;

  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }

  glm::vec3 GetMeeplePosition();
  void Reset();

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  ConnectionList _subscriptions;
};
