// A perspective camera: viewport rectangle (fractions of the screen), clear colour, hooks run
// before it culls each frame, and the maths between screen points and the world.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/Callback.h"
#include "platform/Color.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"

struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const ViewportRect&) const = default;
};

class Camera : public Component {
 public:
  float fieldOfView = 50.0f;  // vertical, in degrees
  float nearPlane = 0.3f;
  float farPlane = 300.0f;
  ViewportRect rect;
  Color backgroundColor{0.3f, 0.6f, 0.9f, 1.0f};

  // The camera that ray casts and projections use: the first enabled one marked main.
  static Camera* Main();
  bool isMain = true;

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  float Aspect() const;
  // Screen pixel rectangle of the viewport: x, y (lower left), width, height.
  glm::vec4 PixelRect() const;
  // Screen point in pixels (origin lower left) to a world ray.
  Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
  // World point to screen pixels (x, y, origin lower left) and depth in front of the camera (z).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  // Called by the renderer (or the headless frame) before the camera culls.
  using BeforeCullHook = Callback<void(Camera&)>;
  void AddBeforeCull(const Component* owner, BeforeCullHook hook);
  void RemoveBeforeCull(const Component* owner);
  void RunBeforeCull();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::pair<const Component*, BeforeCullHook>> _beforeCull;
};
