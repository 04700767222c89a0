// The camera's place over the tube row, and its offset for the pads in use.
#include "content/TubeRowFraming.h"

#include <algorithm>
#include <cmath>

#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "levels/LevelLoader.h"
#include "platform/scene/SceneObject.h"

// Sets the camera's start from a ground point, pitch and distance, then shifts it along z on each
// level load.
glm::vec3 TubeRowView::LookAt() { return {0.0f, 0.0f, LOOK_AT_Z}; }

glm::vec3 TubeRowView::CameraPosition() {
  const float pitch = glm::radians(PITCH);
  // About 15.2 up and 16.9 towards negative z from the ground point.
  return LookAt() + DISTANCE * glm::vec3(0.0f, std::sin(pitch), -std::cos(pitch));
}

void TubeRowFraming::OnEnable() { _subscriptions.Listen(EventsManager::LevelLoadedEvent, this, &TubeRowFraming::Frame); }
void TubeRowFraming::OnDisable() { _subscriptions.ReleaseAll(); }

void TubeRowFraming::Frame() {
  GameManager* manager = GameManager::Singleton.Get();
  LevelLoader* loader = manager ? manager->GetComponent<LevelLoader>() : nullptr;
  if (!loader || loader->meeplesPerColor <= 0) return;
  const int unused = maxPads - std::min(loader->meeplesPerColor, maxPads);
  glm::vec3 p = gameObject->Position();
  // Adds to the current position, so a repeat without CameraMove's reset would shift twice; three
  // of eight pads give 0.5 * 0.55 * 5 = 1.375.
  p.z += 0.5f * padSpacing * static_cast<float>(unused);
  gameObject->SetPosition(p);
}
