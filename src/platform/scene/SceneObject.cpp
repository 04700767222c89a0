// Scene objects: hierarchy, activation and transform.
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/Scene.h"

// World values and effective activity are worked out by walking up the parent links on each
// request, so a change to an ancestor reaches its descendants with no stored copy to refresh. The
// world setters go the other way and turn a world value into local terms under the current parent.
// Reparenting and switching compare effective activity before and after, and tell the scene only
// when it differs.
SceneObject::SceneObject(Scene& scene, std::string objectName) : name(std::move(objectName)), _scene(scene) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::FindChild(const std::string& childName) const {
  for (auto* child : _children)
    if (!child->_destroyed && child->name == childName) return child;
  return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == _parent) return;
  // These three are read before relinking, because they derive from the old chain of parents.
  const bool wasActive = ActiveInHierarchy();
  const glm::vec3 worldPos = Position();
  const glm::quat worldRot = Rotation();
  auto& oldList = _parent ? _parent->_children : _scene._roots;
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
  _parent = parent;
  (parent ? parent->_children : _scene._roots).push_back(this);
  // Position and rotation are kept, but localScale is not adjusted, so a parent with another scale
  // changes the object's world size.
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive) _scene.OnActivationChanged(*this, nowActive);
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->_parent)
    if (!o->_activeSelf) return false;
  return !_destroyed;
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active || _destroyed) return;
  const bool wasActive = ActiveInHierarchy();
  _activeSelf = active;
  const bool nowActive = ActiveInHierarchy();
  // Under an inactive parent only the flag changes; it takes effect once the ancestors are active.
  if (wasActive != nowActive) _scene.OnActivationChanged(*this, nowActive);
}

glm::mat4 SceneObject::LocalMatrix() const {
  // Applied right to left: scale, then rotation, then translation.
  return glm::translate(glm::mat4(1.0f), localPosition) * glm::toMat4(localRotation) *
         glm::scale(glm::mat4(1.0f), localScale);
}

glm::mat4 SceneObject::LocalToWorld() const {
  return _parent ? _parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 SceneObject::Position() const {
  return _parent ? glm::vec3(_parent->LocalToWorld() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

namespace {
// A world point in the local space of `o`, undoing each placement from the root down: no matrix
// is built or inverted (badges and labels over hundreds of figures are placed every frame).
glm::vec3 IntoLocal(const SceneObject& o, const glm::vec3& world) {
  const glm::vec3 p = o.Parent() ? IntoLocal(*o.Parent(), world) : world;
  // Undoes LocalMatrix in reverse order. With a root at (10,0,0), scale 2 and no rotation, world
  // (14,0,0) becomes (4,0,0), then (2,0,0).
  return (glm::inverse(o.localRotation) * (p - o.localPosition)) / o.localScale;
}
}  // namespace

void SceneObject::SetPosition(const glm::vec3& world) { localPosition = _parent ? IntoLocal(*_parent, world) : world; }

glm::quat SceneObject::Rotation() const { return _parent ? _parent->Rotation() * localRotation : localRotation; }

void SceneObject::SetRotation(const glm::quat& world) {
  // Normalizing stops rounding errors from building up over repeated turns.
  localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * world : world);
}

glm::quat SceneObject::EulerRotation(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // z first, then x, then y.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

void SceneObject::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerRotation(degrees)); }

glm::vec3 SceneObject::EulerAngles() const {
  float y, x, z;
  // The Y, X, Z extraction matches the product order in EulerRotation; the results are then put
  // back in x, y, z order.
  glm::extractEulerAngleYXZ(glm::toMat4(Rotation()), y, x, z);
  return glm::degrees(glm::vec3(x, y, z));
}

// Multiplying on the right turns about the object's own axes; RotateAroundWorldAxis multiplies on
// the left.
void SceneObject::Rotate(const glm::vec3& degrees) { SetRotation(Rotation() * EulerRotation(degrees)); }

void SceneObject::RotateAroundWorldAxis(const glm::vec3& axis, float degrees) {
  SetRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * Rotation());
}

void SceneObject::LookAt(const glm::vec3& point, const glm::vec3& up) {
  glm::vec3 dir = point - Position();
  // A target closer than about 1e-6 gives no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 u = up;
  // An up vector almost parallel to the view direction cannot fix the roll, so looking straight up
  // with the default up uses +z instead.
  if (std::abs(glm::dot(dir, glm::normalize(u))) > 0.9999f) u = glm::vec3(0, 0, 1);
  // +z points at the target.
  SetRotation(glm::quatLookAtLH(dir, u));
}

glm::vec3 SceneObject::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

void SceneObject::AttachComponent(std::unique_ptr<Component> component, bool hasFrame, bool hasPhysics) {
  // The move below empties the unique_ptr, while this pointer still reaches the component.
  Component* raw = component.get();
  raw->gameObject = this;
  // Room for a figure's parts at once, instead of growing one by one.
  if (_components.capacity() == 0) _components.reserve(8);
  _components.push_back(std::move(component));
  _scene.Register(raw, hasFrame, hasPhysics);
}
