// Colouring the effect and its direct children, and its timed end.
#include "ui/SetPatricleColor.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Scene.h"

// On enabling, which for a fresh copy is the moment it is created and for a pooled one the
// moment it is taken again.
void SetPatricleColor::OnEnable() {
  CancelInvoke("DestroyMe");
  Invoke("DestroyMe", [this] { DestroyMe(); }, LIFETIME);
}

void SetPatricleColor::SetColor(Color color) {
  if (auto* own = GetComponent<ParticleSystem>()) own->startColor = color;
  for (SceneObject* child : gameObject->Children())
    if (auto* effect = child->GetComponent<ParticleSystem>()) effect->startColor = color;
}

void SetPatricleColor::DestroyMe() { ObjectPool::Release(*gameObject); }
