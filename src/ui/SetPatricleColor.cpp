// Death-effect colouring and its timed removal.
#include "ui/SetPatricleColor.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"

void SetPatricleColor::OnCreate() {
  Invoke("DestroyMe", [this] { DestroyMe(); }, 1.0f);
}

void SetPatricleColor::SetColor(Color color) {
  if (auto* own = GetComponent<ParticleSystem>()) own->startColor = color;
  // Direct children only: deeper effects keep their own colours.
  for (auto* child : gameObject->Children())
    if (auto* effect = child->GetComponent<ParticleSystem>()) effect->startColor = color;
}

void SetPatricleColor::DestroyMe() { GetScene().Destroy(gameObject); }
