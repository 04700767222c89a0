// Camera offset for the pads in use.
#include "content/TubeRowFraming.h"

#include <algorithm>

#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "levels/LevelLoader.h"
#include "platform/scene/SceneObject.h"

void TubeRowFraming::OnEnable() { _subscriptions.Listen(EventsManager::LevelLoadedEvent, this, &TubeRowFraming::Frame); }
void TubeRowFraming::OnDisable() { _subscriptions.ReleaseAll(); }

void TubeRowFraming::Frame() {
  GameManager* manager = GameManager::Singleton.Get();
  LevelLoader* loader = manager ? manager->GetComponent<LevelLoader>() : nullptr;
  if (!loader || loader->meeplesPerColor <= 0) return;
  const int unused = maxPads - std::min(loader->meeplesPerColor, maxPads);
  glm::vec3 p = gameObject->Position();
  p.z += 0.5f * padSpacing * static_cast<float>(unused);
  gameObject->SetPosition(p);
}
