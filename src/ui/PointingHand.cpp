// Placing the hand over its tube: the fingertip (the bottom middle of the picture) sits just
// above the tube's middle, where a tap counts.
#include "ui/PointingHand.h"

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/routine/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIRect.h"
#include "puzzle/Tube.h"
#include "ui/UIManager.h"

void PointingHand::PointAt(Tube* tube) {
  if (!tube) return Hide();
  if (_target.Get() != tube) _clock = 0;
  _target = tube;
  gameObject->SetActive(true);
  Place();
}

void PointingHand::Hide() {
  _target = nullptr;
  gameObject->SetActive(false);
}

void PointingHand::OnFrame() {
  if (!_target) return Hide();
  _clock += Time::UnscaledDeltaTime();
  Place();
}

void PointingHand::Place() {
  Tube* tube = _target.Get();
  auto* rect = GetComponent<UIRect>();
  if (!tube || !rect) return;
  glm::vec3 point = tube->gameObject->Position();
  if (const auto* box = tube->GetComponent<BoxCollider>())
    point = glm::vec3(tube->gameObject->LocalToWorld() * glm::vec4(box->center, 1.0f));
  const float bob = bobHeight * 0.5f * (1.0f - std::cos(_clock * bobSpeed));
  rect->pivot = {0.5f, 0.0f};
  rect->SetCanvasPosition(UIManager::ScreenLayoutPointOf(point, *rect) + glm::vec2(0.0f, bob));
}
