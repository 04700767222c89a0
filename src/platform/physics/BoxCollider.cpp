// Hit boxes join the scene's physics while they are enabled.
#include "platform/physics/BoxCollider.h"

#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

void BoxCollider::OnEnable() { GetScene().GetPhysics().Add(this); }
void BoxCollider::OnDisable() { GetScene().GetPhysics().Remove(this); }
