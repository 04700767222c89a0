// A fixed set of particle effects made once and fired again and again: a burst that plays many
// times a level (a sorted tube, a clash impact, a puff of dust) takes the next copy of its pool
// instead of copying its template, so a busy frame creates and frees nothing.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/Color.h"
#include "platform/scene/ObjectTemplate.h"

class ParticleSystem;
class Scene;
class SceneObject;

class EffectPool {
 public:
  // Copies the template `size` times under `parent` (root when null), each copy switched off.
  // Call it once, while the scene is built.
  void Fill(Scene& scene, const ObjectTemplate& effect, SceneObject* parent, int size);

  // Plays the next copy at a world position, every effect on it and on its direct children in
  // `color` (alpha kept from each effect's own colour), starting over the copy that played
  // longest ago. Does nothing on an empty pool.
  SceneObject* Fire(const glm::vec3& position, const Color& color);
  // The same without recolouring: each effect keeps its own colour.
  SceneObject* Fire(const glm::vec3& position);

  // Switches every copy off: nothing of the pool stays on screen (a level is rebuilt).
  void StopAll();

  const std::vector<SceneObject*>& Copies() const { return _copies; }
  int Fired() const { return _fired; }

 private:
  // Takes the next copy: switched off, moved and given fresh seeds; returns its index.
  std::size_t Next(const glm::vec3& position);

  std::vector<SceneObject*> _copies;
  std::vector<std::vector<ParticleSystem*>> _effects;  // per copy: its own and its children's
  std::size_t _next = 0;
  int _fired = 0;
};
