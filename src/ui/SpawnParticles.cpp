// The one-time spawn, coloured from this object's (or a child's) renderer.
#include "ui/SpawnParticles.h"

#include "platform/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "ui/SetPatricleColor.h"

void SpawnParticles::CreateParticles() {
  if (!particles || _particlesSpawned) return;
  // The template keeps its own rotation; only the position is set.
  SceneObject* copy = GetScene().Instantiate(particles, nullptr);
  copy->SetPosition(gameObject->Position() + glm::vec3(0, 1, 0));
  _particleInst = copy;
  _particlesSpawned = true;
  auto* colorer = copy->GetComponent<SetPatricleColor>();
  auto* renderer = gameObject->GetComponentInChildren<MeshRenderer>();
  if (colorer && renderer) {
    colorer->SetColor(renderer->material.color);
    return;
  }
  Log::Warning("Particle " + copy->name + " or " + gameObject->name + " are set incorectly");
}
