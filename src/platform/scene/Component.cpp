// Component: enabling, routines and scheduled calls, all delegated to the scene.
#include "platform/scene/Component.h"

#include <atomic>

#include "platform/Callback.h"
#include "platform/scene/Scene.h"

std::uint32_t component_type::Next() {
  static std::atomic<std::uint32_t> last{0};
  // Atomic, since several threads may number classes at once; incrementing first keeps 0 free for
  // unnumbered classes.
  return ++last;
}

Scene& Component::GetScene() const { return gameObject->GetScene(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled || _destroyed) return;
  _enabled = enabled;
  Scene& scene = GetScene();
  // Only the flag changes here; the scene reads it once the object becomes active. Disabling
  // leaves the component's routines running, while deactivating its object ends them.
  if (!_created || !gameObject->ActiveInHierarchy()) return;
  if (enabled)
    scene.EnableComponent(*this);
  else
    scene.DisableComponent(*this);
}

void Component::SetFramesOnlyWhenDrawn(bool onlyWhenDrawn) {
  _framesOnlyWhenDrawn = onlyWhenDrawn;
  GetScene().RefreshFrameReady(*this);
}

void Component::SetFrameIdle(bool idle) {
  if (_frameIdle == idle) return;
  _frameIdle = idle;
  GetScene().RefreshFrameReady(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
  // The scheduler's ids start at 1, so 0 stands for no routine and IsRoutineRunning answers false
  // for it.
  if (_destroyed) return 0;
  // Set before Start, which runs the routine to its first wait at once: if that body destroys this
  // component, the scene stops its routines only when the flag is set.
  _scheduled = true;
  return GetScene().Routines().Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { GetScene().Routines().Stop(id); }
void Component::StopAllRoutines() { GetScene().Routines().StopAll(this); }
bool Component::IsRoutineRunning(RoutineId id) const { return id && GetScene().Routines().IsRunning(id); }

void Component::Invoke(const std::string& name, Callback<void()> call, float delay) {
  if (_destroyed) return;
  _scheduled = true;
  // A pending call outlasts deactivation of the object; destroying the component cancels it.
  GetScene().Routines().Invoke(this, name, std::move(call), delay);
}
void Component::CancelInvoke() { GetScene().Routines().CancelInvoke(this); }
void Component::CancelInvoke(const std::string& name) { GetScene().Routines().CancelInvoke(this, name); }
bool Component::IsInvoking(const std::string& name) const { return GetScene().Routines().IsInvoking(this, name); }
