// Firing a pooled effect: switching the copy off and on restarts its bursts from their start.
#include "platform/render/EffectPool.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace {
// Each firing gets a seed of its own, from a counter rather than the shared generator.
unsigned SeedOf(int firing, std::size_t effect) {
  // Mixes the firing count and the effect's index, so effects fired together differ while the same
  // sequence of firings repeats its seeds. The final OR keeps the seed from being 0.
  std::uint32_t h = static_cast<std::uint32_t>(firing) * 0x9E3779B1u + static_cast<std::uint32_t>(effect) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h | 1u;
}
}  // namespace

void EffectPool::Fill(Scene& scene, const ObjectTemplate& effect, SceneObject* parent, int size) {
  for (int i = 0; i < size; ++i) {
    SceneObject* copy = scene.Instantiate(effect, parent);
    copy->SetActive(false);
    std::vector<ParticleSystem*> systems;
    if (auto* own = copy->GetComponent<ParticleSystem>()) systems.push_back(own);
    for (SceneObject* child : copy->Children())
      if (auto* system = child->GetComponent<ParticleSystem>()) systems.push_back(system);
    // Next sets the seed before each firing, so the system must not pick its own.
    for (ParticleSystem* system : systems) system->randomSeed = false;
    // Both lists grow together: one index finds a copy and its effects.
    _copies.push_back(copy);
    _effects.push_back(std::move(systems));
  }
}

std::size_t EffectPool::Next(const glm::vec3& position) {
  const std::size_t index = _next;
  // Goes round the pool: three copies give 0, 1, 2, 0. An empty pool would divide by zero here, so
  // both Fire overloads check first.
  _next = (_next + 1) % _copies.size();
  ++_fired;
  SceneObject* copy = _copies[index];
  // Off first, even if still playing, so that the switch-on in Fire is a real restart with the new
  // place and seeds.
  copy->SetActive(false);
  copy->SetPosition(position);
  std::size_t n = 0;
  for (ParticleSystem* system : _effects[index]) system->seed = SeedOf(_fired, n++);
  return index;
}

SceneObject* EffectPool::Fire(const glm::vec3& position, const Color& color) {
  if (_copies.empty()) return nullptr;
  const std::size_t index = Next(position);
  // Recoloured while the copy is still off, so the burst starts in the new colour.
  for (ParticleSystem* system : _effects[index])
    system->startColor = Color(color.r, color.g, color.b, system->startColor.a);
  _copies[index]->SetActive(true);
  return _copies[index];
}

SceneObject* EffectPool::Fire(const glm::vec3& position) {
  if (_copies.empty()) return nullptr;
  const std::size_t index = Next(position);
  _copies[index]->SetActive(true);
  return _copies[index];
}

void EffectPool::StopAll() {
  // The turn and the firing count carry on, so later firings don't start the seeds over.
  for (SceneObject* copy : _copies) copy->SetActive(false);
}
