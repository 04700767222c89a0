// The gathering spiral. Single precision throughout, and places are compared exactly, so a
// repeat can only come from the same angle and radius.
#include "puzzle/GatheringArea.h"

#include <cmath>

#include "core/EventsManager.h"
#include "platform/scene/SceneObject.h"

glm::vec3 GatheringArea::GetMeeplePosition() {
  for (;;) {
    if (std::fmod(positionsGenerated, static_cast<float>(circle) * 50.0f) == 0.0f) stage += 0.2f;
    const float r = stage * static_cast<float>(circle);
    const float a = positionsGenerated;
    // Only the height comes from the area: the spiral is centred on the world origin.
    const glm::vec3 candidate(std::sin(a) * r, gameObject->Position().y, std::cos(a) * r);
    positionsGenerated += 1.0f;
    bool taken = false;
    for (const auto& p : positions)
      if (p.x == candidate.x && p.y == candidate.y && p.z == candidate.z) {
        taken = true;
        break;
      }
    if (taken) {
      circle += 1;
      continue;
    }
    positions.push_back(candidate);
    return candidate;
  }
}

void GatheringArea::Reset() {
  circle = 1;
  positionsGenerated = 0;
  stage = 1;
  positions.clear();
}

void GatheringArea::RegisterToEvents() {
  _subscriptions.Listen(EventsManager::LevelLoadedEvent, this, &GatheringArea::Reset);
  _subscriptions.Listen(EventsManager::LevelWonEvent, this, &GatheringArea::Reset);
  _subscriptions.Listen(EventsManager::LevelRestartEvent, this, &GatheringArea::Reset);
}

void GatheringArea::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
