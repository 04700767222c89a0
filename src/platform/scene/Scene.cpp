// The scene's lifecycle bookkeeping and frame loop (see Scene.h for the order of calls).
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Drawing.h"
#include "platform/scene/ObjectPool.h"
#include "platform/routine/Time.h"
#include "platform/ui/UIInput.h"

namespace {
Scene*& CurrentScene() {
  static Scene* current = nullptr;
  return current;
}
}  // namespace

Scene::Scene() : _physics(std::make_unique<Physics>()) {
  _previous = CurrentScene();
  CurrentScene() = this;
}

Scene::~Scene() {
  // Everything leaves the event bus before the memory goes.
  for (auto* c : _components)
    if (!c->_destroyed) DisableComponent(*c);
  for (auto* c : _components) {
    c->_destroyed = true;
    StopRoutinesOf(*c);
  }
  if (CurrentScene() == this) CurrentScene() = _previous;
}

Scene* Scene::Current() { return CurrentScene(); }

SceneObject* Scene::CreateObject(const std::string& name, SceneObject* parent) {
  _objects.push_back(std::make_unique<SceneObject>(*this, name));
  SceneObject* obj = _objects.back().get();
  obj->_serial = ++_lastSerial;
  obj->_parent = parent;
  (parent ? parent->_children : _roots).push_back(obj);
  return obj;
}

SceneObject* Scene::Find(const std::string& name) const {
  std::vector<SceneObject*> stack(_roots.rbegin(), _roots.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->_destroyed) continue;
    if (o->name == name) return o;
    for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

void Scene::Register(Component* component, bool hasFrame, bool hasPhysics) {
  component->_hasFrame = hasFrame;
  component->_hasPhysics = hasPhysics;
  component->_serial = ++_lastSerial;
  _components.push_back(component);
  if (hasFrame) {
    component->_frameSlot = static_cast<std::uint32_t>(_frameList.size());
    _frameList.push_back(component);
    _frameReady.push_back(0);
  }
  if (hasPhysics) _physicsList.push_back(component);
  // Added to a running scene outside a template: the lifecycle starts at once.
  if (_started && _building == 0 && component->gameObject->ActiveInHierarchy()) {
    component->_created = true;
    component->OnCreate();
    if (component->_enabled && !component->_destroyed && component->gameObject->ActiveInHierarchy())
      EnableComponent(*component);
  }
}

void Scene::Start() {
  if (_started) return;
  _started = true;
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i];
    if (c->_created || c->_destroyed || !c->gameObject->ActiveInHierarchy()) continue;
    c->_created = true;
    c->OnCreate();
  }
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i];
    if (c->_created && c->_enabled && !c->_destroyed && c->gameObject->ActiveInHierarchy()) EnableComponent(*c);
  }
}

SceneObject* Scene::Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent, const glm::vec3& position,
                                const glm::quat& rotation) {
  ++_building;
  SceneObject* obj = objectTemplate(*this);
  --_building;
  if (parent) obj->SetParent(parent, false);
  obj->SetPosition(position);
  obj->SetRotation(rotation);
  if (_started && _building == 0 && obj->ActiveInHierarchy()) Awaken(*obj);
  return obj;
}

SceneObject* Scene::Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent) {
  ++_building;
  SceneObject* obj = objectTemplate(*this);
  --_building;
  if (parent) obj->SetParent(parent, false);
  if (_started && _building == 0 && obj->ActiveInHierarchy()) Awaken(*obj);
  return obj;
}

void Scene::CollectActive(SceneObject& object, std::vector<Component*>& out) {
  if (!object._activeSelf || object._destroyed) return;
  for (auto& c : object._components)
    if (!c->_destroyed) out.push_back(c.get());
  for (auto* child : object._children) CollectActive(*child, out);
}

std::vector<Component*>& Scene::Scratch::Take() {
  if (depth == lists.size()) lists.emplace_back();
  std::vector<Component*>& list = lists[depth++];
  list.clear();
  return list;
}

void Scene::Awaken(SceneObject& object) {
  ScratchList scratch(_scratch);
  std::vector<Component*>& list = scratch.list;
  CollectActive(object, list);
  for (auto* c : list) {
    if (c->_created || c->_destroyed || !c->gameObject->ActiveInHierarchy()) continue;
    c->_created = true;
    c->OnCreate();
  }
  for (auto* c : list)
    if (c->_created && c->_enabled && !c->_destroyed && c->gameObject->ActiveInHierarchy()) EnableComponent(*c);
}

void Scene::OnActivationChanged(SceneObject& object, bool nowActive) {
  if (!_started || _building > 0) return;
  if (nowActive)
    Awaken(object);
  else
    DisableSubtree(object);
}

void Scene::DisableSubtree(SceneObject& object) {
  ScratchList scratch(_scratch);
  std::vector<Component*>& list = scratch.list;
  // Collect regardless of the subtree's own flags: everything below is now inactive. Depth first,
  // the last child first, as a stack of objects would walk it.
  CollectAll(object, list);
  for (auto* c : list) {
    if (!c->_enableCalled) continue;
    DisableComponent(*c);
    StopRoutinesOf(*c);  // a deactivated object's routines end
  }
}

void Scene::CollectAll(SceneObject& object, std::vector<Component*>& out) {
  for (auto& c : object._components) out.push_back(c.get());
  for (auto it = object._children.rbegin(); it != object._children.rend(); ++it) CollectAll(**it, out);
}

void Scene::EnableComponent(Component& c) {
  if (c._enableCalled || c._destroyed) return;
  c._enableCalled = true;
  RefreshFrameReady(c);
  c.OnEnable();
  if (!c._firstFrameDone && !c._firstFrameQueued) {
    c._firstFrameQueued = true;
    _pendingFirstFrame.push_back(&c);
  }
}

void Scene::DisableComponent(Component& c) {
  if (!c._enableCalled) return;
  c._enableCalled = false;
  RefreshFrameReady(c);
  c.OnDisable();
}

void Scene::MarkDestroyed(SceneObject& object) {
  object._destroyed = true;
  object.MarkDead();
  _firstDestroyedObject = std::min(_firstDestroyedObject, object._serial);
  for (auto& c : object._components) MarkDestroyed(*c);
  for (auto* child : object._children) MarkDestroyed(*child);
}

void Scene::MarkDestroyed(Component& component) {
  component._destroyed = true;
  component.MarkDead();
  RefreshFrameReady(component);
  _firstDestroyedComponent = std::min(_firstDestroyedComponent, component._serial);
  if (!component._scheduled) return;  // most of a figure's parts never started a routine
  _routines.StopAll(&component);
  _routines.CancelInvoke(&component);
}

void Scene::StopRoutinesOf(Component& component) {
  if (component._scheduled) _routines.StopAll(&component);
}

void Scene::Detach(SceneObject& object) {
  const glm::vec3 pos = object.Position();
  const glm::quat rot = object.Rotation();
  auto& list = object._parent ? object._parent->_children : _roots;
  // An object is listed once: the search stops there (figures, destroyed in the order they were
  // made, sit near the front among the roots).
  if (auto it = std::find(list.begin(), list.end(), &object); it != list.end()) list.erase(it);
  object._parent = nullptr;
  object.localPosition = pos;
  object.localRotation = rot;
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->_destroyed) return;
  if (object->ActiveInHierarchy()) DisableSubtree(*object);
  MarkDestroyed(*object);
  Detach(*object);
  _destroyedObjects.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->_destroyed) return;
  DisableComponent(*component);
  MarkDestroyed(*component);
  _destroyedComponents.push_back(component);
}

void Scene::FlushDestroyed() {
  if (_destroyedObjects.empty() && _destroyedComponents.empty()) return;
  auto dead = [](Component* c) { return c->_destroyed; };
  const std::uint64_t firstComponent = std::exchange(_firstDestroyedComponent, ~std::uint64_t{0});
  // Every list is in the order the components were made: what was made before the first
  // destroyed one stays where it is.
  const auto firstDead = [&](const std::vector<Component*>& list) {
    return static_cast<std::size_t>(
        std::partition_point(list.begin(), list.end(), [&](const Component* c) { return c->_serial < firstComponent; }) -
        list.begin());
  };
  const auto dropDead = [&](std::vector<Component*>& list) {
    list.erase(std::remove_if(list.begin() + static_cast<std::ptrdiff_t>(firstDead(list)), list.end(), dead),
               list.end());
  };
  dropDead(_components);
  dropDead(_physicsList);
  // The frame list keeps its ready bytes beside it, in step.
  std::size_t kept = firstDead(_frameList);
  for (std::size_t i = kept; i < _frameList.size(); ++i) {
    Component* c = _frameList[i];
    if (c->_destroyed) continue;
    c->_frameSlot = static_cast<std::uint32_t>(kept);
    _frameReady[kept] = _frameReady[i];
    _frameList[kept++] = c;
  }
  _frameList.resize(kept);
  _frameReady.resize(kept);
  _pendingFirstFrame.erase(std::remove_if(_pendingFirstFrame.begin(), _pendingFirstFrame.end(), dead),
                           _pendingFirstFrame.end());
  for (auto* c : _destroyedComponents) {
    SceneObject* owner = c->gameObject;
    if (owner->_destroyed) continue;  // freed with its object below
    auto& list = owner->_components;
    list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
  }
  _destroyedComponents.clear();
  if (!_destroyedObjects.empty()) {
    const std::uint64_t firstObject = std::exchange(_firstDestroyedObject, ~std::uint64_t{0});
    const auto from = std::partition_point(_objects.begin(), _objects.end(),
                                           [&](const auto& o) { return o->_serial < firstObject; });
    _objects.erase(std::remove_if(from, _objects.end(), [](const auto& o) { return o->_destroyed; }), _objects.end());
    _destroyedObjects.clear();
  }
}

ObjectPool& Scene::Pool(std::string_view key) {
  for (auto& pool : _pools)
    if (pool->Key() == key) return *pool;
  _pools.push_back(std::make_unique<ObjectPool>(*this, std::string(key)));
  return *_pools.back();
}

void Scene::RemoveFrameHook(int id) {
  // Cleared rather than erased: the hooks may be running right now.
  for (auto* list : {&_frameHooks, &_addedHooks})
    for (auto& hook : *list)
      if (hook.id == id) hook.call = nullptr;
}

void Scene::RunPhysicsStep() {
  Time::_inPhysicsStep = true;
  const std::size_t n = _physicsList.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = _physicsList[i];
    if (c->_enableCalled && !c->_destroyed) c->OnPhysicsStep();
  }
  _physics->Step();
  Time::_inPhysicsStep = false;
}

void Scene::Tick(float dt) {
  Time::Advance(dt);
  ++_frameNumber;
  _frameAt = 0;
  if (Drawing::Drawn() != _drawn) {
    _drawn = Drawing::Drawn();
    for (Component* c : _frameList) RefreshFrameReady(*c);
  }

  Input::BeginFrame();
  // Screen controls take their taps before anything else sees the frame's press: a tap on a
  // button or a panel must never also reach the game world (the tube selection reads the press
  // in its OnFrame). A taken press reads as no press for the rest of the frame.
  UIInput::ProcessPress(*this);

  // Physics runs in fixed steps of game time, as many as the longest frame the clock takes
  // needs; a long stall is not caught up in full.
  constexpr int MAX_STEPS_PER_FRAME = static_cast<int>(Time::LONGEST_FRAME / Time::FIXED_DELTA_TIME) + 1;
  _physicsAccumulator += Time::_deltaTime;
  int steps = 0;
  while (_physicsAccumulator >= Time::FIXED_DELTA_TIME - 1e-6f && steps < MAX_STEPS_PER_FRAME) {
    RunPhysicsStep();
    _physicsAccumulator -= Time::FIXED_DELTA_TIME;
    ++steps;
  }
  if (steps == MAX_STEPS_PER_FRAME) _physicsAccumulator = 0;

  if (!_pendingFirstFrame.empty()) {
    // Two lists swapped, so that neither gives up its memory: a clash enables new effects
    // every frame.
    std::vector<Component*>& pending = _firstFrameBatch;
    pending.clear();
    pending.swap(_pendingFirstFrame);
    for (auto* c : pending) {
      // A component disabled before its first frame is queued again when it is re-enabled.
      c->_firstFrameQueued = false;
      if (c->_firstFrameDone || !c->_enableCalled || c->_destroyed) continue;
      c->_firstFrameDone = true;
      RefreshFrameReady(*c);
      c->OnFirstFrame();
    }
  }

  // Components added during the pass wait for the next frame, as they would for their first.
  // Eight bytes at a time past the stretches with nothing to call (the pools' idle copies); a
  // byte is read only once every call before it has run, so a component woken ahead is seen.
  const std::size_t n = _frameList.size();
  for (std::size_t i = 0; i < n;) {
    if (i + 8 <= n) {
      std::uint64_t eight;
      std::memcpy(&eight, &_frameReady[i], sizeof eight);
      if (eight == 0) {
        i += 8;
        continue;
      }
    }
    if (_frameReady[i]) {
      _frameAt = i;
      _frameList[i]->OnFrame();
    }
    ++i;
  }
  _frameAt = SIZE_MAX;

  _routines.Step();
  _routines.StepInvokes();
  _runningHooks = true;
  for (std::size_t i = 0; i < _frameHooks.size(); ++i)
    if (_frameHooks[i].call) _frameHooks[i].call();
  _runningHooks = false;
  _frameHooks.erase(std::remove_if(_frameHooks.begin(), _frameHooks.end(), [](const FrameHook& h) { return !h.call; }),
                    _frameHooks.end());
  if (!_addedHooks.empty()) {
    for (auto& hook : _addedHooks) _frameHooks.push_back(std::move(hook));
    _addedHooks.clear();
  }
  FlushDestroyed();
}
