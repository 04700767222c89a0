// Spawns one particle effect one unit above its object, coloured like the object's renderer,
// once in its life. No code calls CreateParticles; a control or an animation may.
#pragma once
#include "platform/Handle.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"

class SpawnParticles : public Component {
 public:
  ObjectTemplate particles;

  void CreateParticles();

  SceneObject* ParticleInstance() const { return _particleInst.Get(); }
  bool ParticlesSpawned() const { return _particlesSpawned; }

 private:
  Handle<SceneObject> _particleInst;
  bool _particlesSpawned = false;
};
