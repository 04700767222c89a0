// Hit boxes join the scene's physics while they are enabled.
#include "platform/physics/BoxCollider.h"

#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

void BoxCollider::OnEnable() { GetScene().GetPhysics().Add(this); }
void BoxCollider::OnDisable() { GetScene().GetPhysics().Remove(this); }

void BoxCollider::SetTrigger(bool trigger) {
  if (trigger == _isTrigger) return;
  _isTrigger = trigger;
  if (_slot >= 0) GetScene().GetPhysics().TriggerChanged(trigger);
}
