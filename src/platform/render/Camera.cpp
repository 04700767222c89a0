// Camera maths. Screen points have their origin at the lower left, like the viewport rectangle.
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Screen.h"
#include "platform/scene/SceneObject.h"

namespace {
// Enabled cameras in the order they were enabled. As a local static, the list is built on first
// use, whatever order the program's other statics start in.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

// The earliest enabled match wins, so a main camera switched off and on again goes to the back of
// the queue.
Camera* Camera::Main() {
  for (auto* c : Cameras())
    if (c->isMain && c->IsActiveAndEnabled()) return c;
  return nullptr;
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() {
  auto& list = Cameras();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// The camera looks along its local +Z, but lookAt gives a view space that looks down -Z: points in
// front have a negative view z.
glm::mat4 Camera::ViewMatrix() const {
  const glm::vec3 eye = gameObject->Position();
  const glm::quat rot = gameObject->Rotation();
  const glm::vec3 forward = rot * glm::vec3(0, 0, 1);
  const glm::vec3 up = rot * glm::vec3(0, 1, 0);
  return glm::lookAt(eye, eye + forward, up);
}

glm::vec4 Camera::PixelRect() const {
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::Aspect() const {
  const glm::vec4 px = PixelRect();
  // A viewport without height gets a square aspect rather than a division by zero.
  return px.w > 0 ? px.z / px.w : 1.0f;
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), Aspect(), nearPlane, farPlane);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
  const glm::vec4 px = PixelRect();
  // Pixels to -1..1 across the viewport: with x 0 and width 800, pixel 600 gives 600 / 800 * 2 - 1
  // = 0.5.
  const glm::vec2 ndc{(screenPoint.x - px.x) / px.z * 2.0f - 1.0f, (screenPoint.y - px.y) / px.w * 2.0f - 1.0f};
  const glm::mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
  // Unprojected points are homogeneous, so each needs its own divide by w before the two can be
  // subtracted.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  // The ray starts on the near plane, not at the eye, so distances along it count from there.
  return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix() * view;
  const glm::vec4 px = PixelRect();
  // A point level with the eye has w near 0 and no projection; it gets the viewport's corner and
  // depth 0.
  if (std::abs(clip.w) < 1e-9f) return {px.x, px.y, 0};
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // Negating view z makes depth positive in front of the camera and negative behind it.
  return {px.x + (ndc.x + 1.0f) * 0.5f * px.z, px.y + (ndc.y + 1.0f) * 0.5f * px.w, -view.z};
}

void Camera::AddBeforeCull(const Component* owner, BeforeCullHook hook) { _beforeCull.emplace_back(owner, std::move(hook)); }

void Camera::RemoveBeforeCull(const Component* owner) {
  _beforeCull.erase(std::remove_if(_beforeCull.begin(), _beforeCull.end(), [owner](auto& e) { return e.first == owner; }),
                    _beforeCull.end());
}

void Camera::RunBeforeCull() {
  for (std::size_t i = 0; i < _beforeCull.size(); ++i) _beforeCull[i].second(*this);
}
