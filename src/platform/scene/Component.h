// Base of every game component. The scene calls the hooks below; see Scene.h for their order.
#pragma once
#include <functional>
#include <string>

#include "platform/Handle.h"
#include "platform/routine/Routine.h"

class SceneObject;
class Scene;
class BoxCollider;

class Component : public Lifetime {
 public:
  virtual ~Component() = default;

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

  // Frame routines owned by this component.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Calls scheduled by name after a delay in seconds of game time.
  void Invoke(const std::string& name, std::function<void()> call, float delay);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

 private:
  friend class Scene;
  friend class SceneObject;
  bool _enabled = true;
  bool _created = false;
  bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _firstFrameDone = false;
  bool _firstFrameQueued = false;  // in the scene's first-frame queue (once, however often enabled)
  bool _destroyed = false;
  bool _hasFrame = false;
  bool _hasPhysics = false;
};
