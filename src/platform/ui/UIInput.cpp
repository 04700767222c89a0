// Hit testing of the screens, front to back, and the frame's press step.
#include "platform/ui/UIInput.h"

#include <vector>

#include "platform/Callback.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace {
Callback<void(UIControl&)>& PressObserver() {
  static Callback<void(UIControl&)> observer;
  return observer;
}

bool IsTarget(const SceneObject& object) {
  if (const auto* control = object.GetComponent<UIControl>(); control && control->AcceptsTaps()) return true;
  const auto* image = object.GetComponent<UIImage>();
  return image && image->blocksTaps && image->IsActiveAndEnabled();
}

// Front to back: later children first, each child's subtree before the child's parent.
SceneObject* FrontMostIn(SceneObject& object, const glm::vec2& screenPoint) {
  if (object.IsDestroyed() || !object.ActiveSelf()) return nullptr;
  const auto& children = object.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (SceneObject* hit = FrontMostIn(**it, screenPoint)) return hit;
  if (!IsTarget(object)) return nullptr;
  const auto* rect = object.GetComponent<UIRect>();
  return rect && rect->ScreenRect().Contains(screenPoint) ? &object : nullptr;
}
}  // namespace

SceneObject* UIInput::HitTest(const Scene& scene, const glm::vec2& screenPoint) {
  static std::vector<Canvas*> canvases;  // reused: hit tests run on every tap
  Canvas::DrawOrder(scene, canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (SceneObject* hit = FrontMostIn(*(*it)->gameObject, screenPoint)) return hit;
  return nullptr;
}

UIControl* UIInput::ControlAt(const Scene& scene, const glm::vec2& screenPoint) {
  SceneObject* hit = HitTest(scene, screenPoint);
  if (!hit) return nullptr;
  auto* control = hit->GetComponent<UIControl>();
  return control && control->AcceptsTaps() ? control : nullptr;
}

bool UIInput::ProcessPress(Scene& scene) {
  if (!Input::GetPointerDown()) return false;
  SceneObject* hit = HitTest(scene, Input::PointerPosition());
  if (!hit) return false;
  // Consumed before the control acts, so whatever its handler starts sees no press this frame.
  Input::ConsumePress();
  auto* control = hit->GetComponent<UIControl>();
  if (control && control->AcceptsTaps()) {
    control->Press();
    if (auto observer = PressObserver()) observer(*control);
  }
  return true;
}

void UIInput::SetPressObserver(Callback<void(UIControl&)> observer) { PressObserver() = std::move(observer); }

std::optional<glm::vec2> UIInput::ScreenCenterOf(const SceneObject& object) {
  const auto* rect = object.GetComponent<UIRect>();
  if (!rect) return std::nullopt;
  return rect->ScreenCenter();
}

namespace {
// Depth first, children in order; recursive, so a search every frame (the built-in player
// looking for a screen's button) allocates nothing.
SceneObject* FindControlIn(const std::vector<SceneObject*>& objects, const std::string& name) {
  for (SceneObject* o : objects) {
    if (o->IsDestroyed()) continue;
    if (o->name == name && o->GetComponent<UIControl>()) return o;
    if (SceneObject* found = FindControlIn(o->Children(), name)) return found;
  }
  return nullptr;
}

// The one object that the depth-first search can find, or nullptr when none can; more than one
// candidate is left to the search, which knows their order.
bool OnlyCandidate(const Scene& scene, const std::string& name, SceneObject*& found) {
  found = nullptr;
  for (UIControl* control : UIControl::Alive()) {
    SceneObject* o = control->gameObject;
    if (!o || o->name != name || &o->GetScene() != &scene || !o->GetComponent<UIControl>()) continue;
    // The search skips destroyed objects and all below them.
    bool reachable = true;
    for (const SceneObject* up = o; up && reachable; up = up->Parent()) reachable = !up->IsDestroyed();
    if (!reachable || o == found) continue;
    if (found) return false;
    found = o;
  }
  return true;
}
}  // namespace

SceneObject* UIInput::FindControl(const Scene& scene, const std::string& name) {
  // Most searches are for a button that is not there (an advert's close button while playing).
  if (SceneObject* only = nullptr; OnlyCandidate(scene, name, only)) return only;
  return FindControlIn(scene.Roots(), name);
}

bool UIInput::IsTappable(const SceneObject& object) {
  // The hit must be this object and its control must take taps: a hidden or disabled control
  // (the built-in player asks after one every frame) is turned away before any hit test.
  const auto* control = object.GetComponent<UIControl>();
  if (!control || !control->AcceptsTaps()) return false;
  const auto centre = ScreenCenterOf(object);
  if (!centre) return false;
  return HitTest(object.GetScene(), *centre) == &object;
}
