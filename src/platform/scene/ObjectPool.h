// Copies of one template kept for reuse. Effects that a scene makes by the hundred in a few
// seconds (the death bursts of a clash) are taken from a pool and put back, so the frames that
// show them build and free no objects. A scene holds its pools by key (Scene::Pool).
#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectTemplate.h"

class Scene;
class SceneObject;
class ObjectPool;

// Marks a copy that belongs to a pool.
class PooledObject : public Component {
 public:
  ObjectPool* pool = nullptr;
  bool idle = false;
};

class ObjectPool {
 public:
  ObjectPool(Scene& scene, std::string key) : _scene(scene), _key(std::move(key)) {}
  const std::string& Key() const { return _key; }

  // An active root copy at a world position, with the template's own rotation: an idle copy
  // when there is one (enabled again, so its components start over), else a new copy.
  // Idle copies wait under an inactive holder object; a reserved copy is first created and
  // enabled when it is taken, as a fresh copy would be.
  SceneObject* Take(const ObjectTemplate& objectTemplate, const glm::vec3& position);
  // Builds idle copies until the pool holds `count` (idle or taken), so that the frames which
  // take them later build none.
  void Reserve(const ObjectTemplate& objectTemplate, std::size_t count);
  // Puts a copy back: inactive, waiting for the next Take. An object from no pool is destroyed.
  static void Release(SceneObject& object);

  std::size_t IdleCount() const { return _idle.size(); }
  // Copies made and not destroyed since, idle or taken.
  std::size_t Size() const;

 private:
  SceneObject* Build(const ObjectTemplate& objectTemplate);
  SceneObject& Holder();
  Scene& _scene;
  Handle<SceneObject> _holder;
  std::string _key;
  std::vector<Handle<SceneObject>> _idle;
  std::vector<Handle<SceneObject>> _made;
};
