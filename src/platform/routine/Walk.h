// The straight walk every mover in the game makes: a routine that steps a scene object towards a
// point or another object, speed x frame time per frame, until it stands on it. Await it from a
// routine (`co_await WalkTo(...)`) or start it as one.
//
// The speed is read each frame, so a figure slowed mid-walk slows at once: pass the field of the
// component that runs the walk, which outlives it (stopping or destroying the component ends
// the walk first).
#pragma once
#include <glm/glm.hpp>

#include "platform/Callback.h"
#include "platform/Handle.h"
#include "platform/routine/Routine.h"

class SceneObject;

// Until the object stands on point.
Routine WalkTo(SceneObject& mover, glm::vec3 point, const float& speed);

// Until the object stands on point or has walked for more than giveUpAfter seconds of game time;
// legTimer counts those seconds from 0, where the caller can read them.
Routine WalkTo(SceneObject& mover, glm::vec3 point, const float& speed, float& legTimer, float giveUpAfter);

// After another object, read from target each frame: until the mover stands on it, it is gone,
// or stop() holds. target, like speed, must outlive the walk.
Routine WalkTo(SceneObject& mover, const Handle<SceneObject>& target, const float& speed,
               Callback<bool()> stop = {});

// A speed or a target that is a temporary would be gone after the first frame.
Routine WalkTo(SceneObject&, glm::vec3, const float&&) = delete;
Routine WalkTo(SceneObject&, glm::vec3, const float&&, float&, float) = delete;
Routine WalkTo(SceneObject&, const Handle<SceneObject>&, const float&&, Callback<bool()> = {}) = delete;
Routine WalkTo(SceneObject&, const Handle<SceneObject>&&, const float&, Callback<bool()> = {}) = delete;
