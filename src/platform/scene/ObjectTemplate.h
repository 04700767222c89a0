// An object template: a function that builds a fresh scene object (without running its
// lifecycle), copied into the scene by Scene::Instantiate. Components that hold one need no more.
#pragma once
#include "platform/Callback.h"

class Scene;
class SceneObject;

using ObjectTemplate = Callback<SceneObject*(Scene&)>;
