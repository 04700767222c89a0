// A scene object: name, ordered children, parent, activation, transform and components.
#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Handle.h"
#include "platform/scene/Component.h"

class Scene;

// An object's components, in the order added; the list's room comes from the free blocks too.
using ComponentList = std::vector<std::unique_ptr<Component>, FreeBlocks::Allocator<std::unique_ptr<Component>>>;

class SceneObject : public Lifetime {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  MM_FREE_BLOCKS_NEW

  std::string name;

  Scene& GetScene() const { return _scene; }
  bool IsDestroyed() const { return _destroyed; }

  // Hierarchy.
  SceneObject* Parent() const { return _parent; }
  const std::vector<SceneObject*>& Children() const { return _children; }
  std::size_t ChildCount() const { return _children.size(); }
  SceneObject* Child(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
  // First direct child with that name, or null.
  SceneObject* FindChild(const std::string& childName) const;
  // Reparents, keeping the world placement when `keepWorld` is set.
  void SetParent(SceneObject* parent, bool keepWorld = true);

  // Activation.
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Transform: local values are relative to the parent; world values are derived.
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& world);
  // Absolute angles in degrees (applied z, then x, then y, as figures expect).
  void SetEulerAngles(const glm::vec3& degrees);
  // The rotation those angles make, for a caller that sets the same angles frame after frame.
  static glm::quat EulerRotation(const glm::vec3& degrees);
  glm::vec3 EulerAngles() const;
  // Adds angles in degrees about the object's own axes.
  void Rotate(const glm::vec3& degrees);
  // Rotates about a world axis by an angle in degrees.
  void RotateAroundWorldAxis(const glm::vec3& axis, float degrees);
  // Turns the forward axis (+z) towards a world point, with `up` as up.
  void LookAt(const glm::vec3& point, const glm::vec3& up = {0, 1, 0});
  glm::vec3 Forward() const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const ComponentList& Components() const { return _components; }

 private:
  friend class Scene;
  void AttachComponent(std::unique_ptr<Component> component, bool hasFrame, bool hasPhysics);
  template <class T>
  static T* FindIn(const SceneObject& obj, bool includeInactive);

  Scene& _scene;
  std::uint64_t _serial = 0;  // rises in the order the scene made its objects
  SceneObject* _parent = nullptr;
  std::vector<SceneObject*> _children;
  ComponentList _components;
  bool _activeSelf = true;
  bool _destroyed = false;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  static_assert(alignof(T) <= alignof(std::max_align_t), "components are made from blocks of the default alignment");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  static_cast<Component*>(raw)->_typeNumber = component_type::Of<T>();
  // A component joins the per-frame or physics lists only if it overrides those hooks.
  constexpr bool hasFrame = !std::is_same_v<decltype(&T::OnFrame), decltype(&Component::OnFrame)>;
  constexpr bool hasPhysics = !std::is_same_v<decltype(&T::OnPhysicsStep), decltype(&Component::OnPhysicsStep)>;
  AttachComponent(std::move(component), hasFrame, hasPhysics);
  return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : _components)
    if (!c->_destroyed)
      if (auto* t = c->template As<T>()) return t;
  return nullptr;
}

template <class T>
T* SceneObject::FindIn(const SceneObject& obj, bool includeInactive) {
  if (obj._destroyed) return nullptr;
  if (!includeInactive && !obj._activeSelf) return nullptr;
  if (auto* t = obj.GetComponent<T>()) return t;
  for (auto* child : obj._children)
    if (auto* t = FindIn<T>(*child, includeInactive)) return t;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  return FindIn<T>(*this, includeInactive);
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (_destroyed || (!includeInactive && !_activeSelf)) return;
  for (const auto& c : _components)
    if (!c->_destroyed)
      if (auto* t = c->template As<T>()) out.push_back(t);
  for (auto* child : _children) child->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* Component::GetComponent() const {
  return gameObject ? gameObject->GetComponent<T>() : nullptr;
}
