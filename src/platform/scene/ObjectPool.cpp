// Taking, returning and reserving pooled copies.
#include "platform/scene/ObjectPool.h"

#include <algorithm>

#include "platform/scene/Scene.h"

SceneObject& ObjectPool::Holder() {
  if (SceneObject* holder = _holder.Get()) return *holder;
  SceneObject* holder = _scene.CreateObject("Pool " + _key);
  holder->SetActive(false);
  _holder = holder;
  return *holder;
}

// Built under the holder: nothing of the copy runs until it is taken.
SceneObject* ObjectPool::Build(const ObjectTemplate& objectTemplate) {
  SceneObject* copy = _scene.Instantiate(objectTemplate, &Holder());
  copy->AddComponent<PooledObject>()->pool = this;
  // A copy destroyed by someone else (a scene cleared) leaves the pool by itself: its handle
  // reads null; the dead ones are dropped when the list would grow.
  if (_made.size() == _made.capacity())
    _made.erase(std::remove_if(_made.begin(), _made.end(), [](const auto& h) { return !h; }), _made.end());
  _made.emplace_back(copy);
  return copy;
}

SceneObject* ObjectPool::Take(const ObjectTemplate& objectTemplate, const glm::vec3& position) {
  while (!_idle.empty()) {
    SceneObject* copy = _idle.back().Get();
    _idle.pop_back();
    if (!copy) continue;
    copy->GetComponent<PooledObject>()->idle = false;
    copy->SetParent(nullptr, false);
    copy->SetPosition(position);
    return copy;
  }
  SceneObject* copy = Build(objectTemplate);
  copy->SetParent(nullptr, false);
  copy->SetPosition(position);
  return copy;
}

void ObjectPool::Reserve(const ObjectTemplate& objectTemplate, std::size_t count) {
  if (!objectTemplate) return;
  _idle.reserve(count);
  // Twice the copies: the figures that a level adds while it is played become roots as well.
  _scene.ReserveRoots(2 * count);
  for (std::size_t have = Size(); have < count; ++have) {
    SceneObject* copy = Build(objectTemplate);
    copy->GetComponent<PooledObject>()->idle = true;
    _idle.emplace_back(copy);
  }
}

void ObjectPool::Release(SceneObject& object) {
  auto* member = object.GetComponent<PooledObject>();
  if (!member || !member->pool) {
    object.GetScene().Destroy(&object);
    return;
  }
  if (member->idle) return;  // back already
  member->idle = true;
  object.SetParent(&member->pool->Holder(), false);
  member->pool->_idle.emplace_back(&object);
}

std::size_t ObjectPool::Size() const {
  return static_cast<std::size_t>(std::count_if(_made.begin(), _made.end(), [](const auto& h) { return bool(h); }));
}
