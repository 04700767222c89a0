// Placing the hand at its tube: it comes from below and points up at the tube's near end, so the
// tube's meeples and its modifier sign above it stay in sight. The picture points down; the hand
// turns it half a turn about the fingertip.
#include "ui/PointingHand.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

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
  glm::vec2 tip = UIManager::ScreenLayoutPointOf(tube->gameObject->Position(), *rect);
  if (const auto* box = tube->GetComponent<BoxCollider>()) {
    // Of the hit box's two ends along the tube, the one lower on the screen, a little inside it
    // so that a tap at the fingertip still counts.
    const glm::mat4 world = tube->gameObject->LocalToWorld();
    const glm::vec3 along(0.0f, 0.0f, 0.5f * box->size.z * (1.0f - 2.0f * NEAR_END_INSET));
    const glm::vec2 a = UIManager::ScreenLayoutPointOf(glm::vec3(world * glm::vec4(box->center - along, 1.0f)), *rect);
    const glm::vec2 b = UIManager::ScreenLayoutPointOf(glm::vec3(world * glm::vec4(box->center + along, 1.0f)), *rect);
    tip = a.y < b.y ? a : b;
  }
  const float bob = bobHeight * 0.5f * (1.0f - std::cos(_clock * bobSpeed));
  rect->pivot = {0.5f, 0.0f};
  gameObject->localRotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));
  rect->SetCanvasPosition(tip - glm::vec2(0.0f, bob));
}
