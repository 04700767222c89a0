// Base of every game component. The scene calls the hooks below; see Scene.h for their order.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Callback.h"
#include "platform/Handle.h"
#include "platform/routine/Routine.h"

class SceneObject;
class Scene;
class BoxCollider;

class Component;

// Which component classes are a given type, found out once per pair of classes: a component
// carries the number of its own class, and a lookup by type reads one byte where a cast would
// walk the class tree (figures ask for their parts every frame).
namespace component_type {
// Numbers for component classes, from 1; 0 is a class not numbered, always cast.
std::uint32_t Next();
template <class T>
std::uint32_t Of() {
  static const std::uint32_t number = Next();
  return number;
}
// `c` as a T, or null; the answer per class is kept per thread (the level checker solves on
// every core).
template <class T>
T* As(Component* c, std::uint32_t number);
}  // namespace component_type

class Component : public Lifetime {
 public:
  virtual ~Component() = default;
  MM_FREE_BLOCKS_NEW

  // Lifecycle hooks (documented in Scene.h).
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnTriggerContact(BoxCollider& /*other*/) {}
  virtual void OnDisable() {}

  SceneObject* gameObject = nullptr;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not destroyed.
  // Inline: the physics step and the frame loop ask it of every box and component.
  bool IsActiveAndEnabled() const { return _enableCalled && !_destroyed; }

  Scene& GetScene() const;
  template <class T>
  T* GetComponent() const;
  // This component as a T, or null: a cast looked up once per pair of classes (component_type).
  template <class T>
  T* As() {
    return component_type::As<T>(this, _typeNumber);
  }

  // A component whose OnFrame only changes how the scene looks (squash and stretch, badges turned
  // to the camera) says so once: the frame loop passes it by while nothing draws (Drawing.h).
  void SetFramesOnlyWhenDrawn(bool onlyWhenDrawn);
  // A component with nothing to do for now leaves the frame loop, and comes back when it says so
  // (from its own calls or another's): OnFrame is not called while it is idle.
  void SetFrameIdle(bool idle);
  bool FrameIdle() const { return _frameIdle; }

  // Frame routines owned by this component.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Calls scheduled by name after a delay in seconds of game time.
  void Invoke(const std::string& name, Callback<void()> call, float delay);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

 private:
  friend class Scene;
  friend class SceneObject;
  std::uint64_t _serial = 0;      // rises in the order the scene registered its components
  std::uint32_t _typeNumber = 0;  // component_type::Of the concrete class
  bool _enabled = true;
  bool _created = false;
  bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _firstFrameDone = false;
  bool _firstFrameQueued = false;  // in the scene's first-frame queue (once, however often enabled)
  bool _destroyed = false;
  bool _hasFrame = false;
  bool _hasPhysics = false;
  bool _frameIdle = false;
  bool _framesOnlyWhenDrawn = false;
  bool _scheduled = false;  // has started a routine or scheduled a call: only then is there one to stop
  std::uint32_t _frameSlot = 0;  // its place in the scene's frame list
};

template <class T>
T* component_type::As(Component* c, std::uint32_t number) {
  // By class number: 0 not known yet, 1 a T, 2 not. A plain array, so reading it needs no
  // per-thread set-up check; classes numbered beyond it are cast every time.
  constexpr std::uint32_t KNOWN_CLASSES = 256;
  thread_local signed char isOne[KNOWN_CLASSES];
  if (number == 0 || number >= KNOWN_CLASSES) return dynamic_cast<T*>(c);
  signed char& known = isOne[number];
  if (known == 0) known = dynamic_cast<T*>(c) ? 1 : 2;
  if (known == 2) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}
