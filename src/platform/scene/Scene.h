// The scene: owns every scene object and runs the frame loop.
//
// Component lifecycle, in this order:
//   OnCreate      once, when the component's object is first active in the hierarchy
//                 (for the scene at Start(); for a template copy at once).
//   OnEnable      each time the component becomes enabled on an active object; listeners
//                 subscribe to the event bus here.
//   OnFirstFrame  once, at the first-frame stage of the frame after it was first enabled.
//   OnFrame       every frame, while enabled; not while the component says it is idle, nor, for
//                 frame work that only changes the look, while nothing draws (Component.h).
//   OnPhysicsStep every physics step (0.02 s of game time), while enabled;
//   OnTriggerContact when a trigger overlap with another box begins, during a physics step.
//   OnDisable     each time it stops being enabled: disabled, deactivated or destroyed.
// At Start() every component of the scene is created first and then enabled, both in the
// order the scene added them; the scene content file writes that order down (ScoreManager is
// added before GameManager so that it subscribes first).
//
// Frame order (Tick): input (the pointer is latched, then the screens take a press that lands
// on one of their controls, see ui/UIInput.h), physics steps with contacts, first frames,
// OnFrame, routines, scheduled calls, frame hooks, destructions. Rendering happens after Tick,
// in the backend.
//
// Destruction: from the moment Destroy is called the object's components are disabled, their
// routines and scheduled calls stop and handles read null; memory is freed at the end of the
// frame step, so a dispatch already under way can still call into it safely.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Callback.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"

class ObjectPool;
class Physics;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the game runs in (the last one constructed that is still alive).
  static Scene* Current();

  // Creates an object under `parent` (root when null). While the scene is building (before
  // Start, or inside a template), components added to it wait for the lifecycle.
  SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
  const std::vector<SceneObject*>& Roots() const { return _roots; }
  // Room for this many more roots, made ahead of the frames that bring them (pooled copies
  // taken out of their holder become roots).
  void ReserveRoots(std::size_t more) { _roots.reserve(_roots.size() + more); }
  // First object with that name, searched depth first from the roots.
  SceneObject* Find(const std::string& name) const;

  // Runs creation and enabling for everything built so far.
  void Start();
  bool Started() const { return _started; }

  // Copies a template into the scene under `parent`, at a world position and rotation;
  // copying runs creation and enabling at once.
  SceneObject* Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent, const glm::vec3& position,
                           const glm::quat& rotation);
  SceneObject* Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);

  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Frees what was destroyed; the frame loop calls it at the end of every Tick.
  void FlushDestroyed();

  // One frame of `dt` seconds (real time; the time scale applies inside).
  void Tick(float dt);
  // The stages of Tick, for tests that need finer steps.
  void RunPhysicsStep();

  // The pool of reusable copies kept under `key`, made on first use (see ObjectPool.h). Pools
  // live as long as the scene, so what one level's clash made serves the next level's.
  ObjectPool& Pool(std::string_view key);

  // Whether this frame's OnFrame pass has already gone by `component` (true between frames): a
  // component that joins the pass now first runs in the next frame.
  bool FramePassed(const Component& component) const { return _frameAt > component._frameSlot; }
  // Frames this scene has run (Tick counts them).
  std::uint64_t FrameNumber() const { return _frameNumber; }

  RoutineScheduler& Routines() { return _routines; }
  Physics& GetPhysics() { return *_physics; }
  std::size_t ObjectCount() const { return _objects.size(); }

  // Hooks the frame loop calls after the scene's own stages (the autoplayer, the renderer).
  // A hook added while the hooks run (a service finishing its start-up) runs from the next frame.
  // Returns an id for RemoveFrameHook: an owner that may go before the scene removes its hook.
  int AddFrameHook(Callback<void()> hook) {
    (_runningHooks ? _addedHooks : _frameHooks).push_back(FrameHook{++_lastHookId, std::move(hook)});
    return _lastHookId;
  }
  void RemoveFrameHook(int id);

 private:
  friend class SceneObject;
  friend class Component;
  void Register(Component* component, bool hasFrame, bool hasPhysics);
  void OnActivationChanged(SceneObject& object, bool nowActive);
  void Awaken(SceneObject& object);
  void CollectActive(SceneObject& object, std::vector<Component*>& out);
  void DisableSubtree(SceneObject& object);
  void CollectAll(SceneObject& object, std::vector<Component*>& out);
  // Lists of components reused from call to call; a nested call (a handler destroying another
  // object) takes the next one. A deque: taking one never moves the others.
  struct Scratch {
    std::deque<std::vector<Component*>> lists;
    std::size_t depth = 0;
    std::vector<Component*>& Take();
  };
  struct ScratchList {
    Scratch& scratch;
    std::vector<Component*>& list;
    explicit ScratchList(Scratch& s) : scratch(s), list(s.Take()) {}
    ~ScratchList() { --scratch.depth; }
  };
  Scratch _scratch;
  void MarkDestroyed(SceneObject& object);
  void MarkDestroyed(Component& component);
  void StopRoutinesOf(Component& component);
  void EnableComponent(Component& c);
  // The frame list keeps, beside each component, whether the pass calls it now, so that the pass
  // reads one byte for each of the many it skips (idle, disabled, pooled) and not the component.
  static bool WantsFrame(const Component& c, bool drawn) {
    return c._enableCalled && c._firstFrameDone && !c._destroyed && !c._frameIdle && (drawn || !c._framesOnlyWhenDrawn);
  }
  void RefreshFrameReady(Component& c) {
    if (c._hasFrame) _frameReady[c._frameSlot] = WantsFrame(c, _drawn);
  }
  void DisableComponent(Component& c);
  void Detach(SceneObject& object);

  std::vector<std::unique_ptr<SceneObject>> _objects;
  std::vector<SceneObject*> _roots;
  std::vector<Component*> _components;  // registration order
  std::vector<Component*> _frameList;
  std::vector<std::uint8_t> _frameReady;  // beside _frameList: 1 where the pass calls it
  std::size_t _frameAt = SIZE_MAX;          // the pass's place in _frameList; past the end between passes
  bool _drawn = true;                       // Drawing::Drawn() as the frame began
  std::uint64_t _frameNumber = 0;
  std::vector<Component*> _physicsList;
  std::vector<Component*> _pendingFirstFrame;
  std::vector<Component*> _firstFrameBatch;  // the queue being delivered
  std::vector<SceneObject*> _destroyedObjects;
  std::vector<Component*> _destroyedComponents;
  // The lists above are in making order (by serial), so a flush leaves the part before the first
  // destroyed entry alone: a level's figures, made last, are freed without a scan of the scene.
  std::uint64_t _lastSerial = 0;
  std::uint64_t _firstDestroyedObject = ~std::uint64_t{0};
  std::uint64_t _firstDestroyedComponent = ~std::uint64_t{0};
  struct FrameHook {
    int id;
    Callback<void()> call;  // empty once removed
  };
  std::vector<FrameHook> _frameHooks;
  std::vector<FrameHook> _addedHooks;
  int _lastHookId = 0;
  bool _runningHooks = false;
  std::unique_ptr<Physics> _physics;
  std::vector<std::unique_ptr<ObjectPool>> _pools;
  RoutineScheduler _routines;
  float _physicsAccumulator = 0;
  int _building = 0;
  bool _started = false;
  Scene* _previous = nullptr;
};
