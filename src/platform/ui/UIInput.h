// Taps on the screens. Every frame, right after the pointer is latched, the scene asks this
// layer to take the press (Scene::Tick): when the press lands on a visible tap target, the
// target takes it and Input::ConsumePress() hides it from everything that runs later in the
// frame, so a tap on a button never also selects a tube.
//
// Tap targets are controls (UIButton, UIToggle) that accept taps and images with `blocksTaps`,
// on objects active in the hierarchy, hit on their UIRect. The front-most target wins: canvases
// with a higher sortOrder first, then, within a canvas, later siblings before earlier ones and
// children before their parent (the drawing order, back to front, reversed).
#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/Callback.h"

class Scene;
class SceneObject;
class UIControl;

class UIInput {
 public:
  // The front-most tap target under the screen point (pixels, origin lower left), or null.
  static SceneObject* HitTest(const Scene& scene, const glm::vec2& screenPoint);
  // The control that a tap at the point would press, or null (nothing, or a blocking image).
  static UIControl* ControlAt(const Scene& scene, const glm::vec2& screenPoint);

  // The frame's press step: a press on a tap target is consumed and, on a control, pressed.
  // Returns true when the press was taken.
  static bool ProcessPress(Scene& scene);
  // Told of every control a tap pressed, after its action ran (the game's click sound); an
  // empty function removes the observer.
  static void SetPressObserver(Callback<void(UIControl&)> observer);

  // For the autoplayer and tests: the screen-pixel centre of an object's UIRect, if it has one.
  static std::optional<glm::vec2> ScreenCenterOf(const SceneObject& object);
  // The first object of that name (depth first) that carries a control, or null.
  static SceneObject* FindControl(const Scene& scene, const std::string& name);
  // True when a tap at the object's centre would press that object's control now: the control
  // is visible and enabled and nothing lies in front of it there (a test advert, a panel).
  static bool IsTappable(const SceneObject& object);
};
