// The screens.
#include "content/Content.h"
#include "platform/scene/Scene.h"

void BuildScreens(Scene& scene, SceneRefs& refs) { refs.canvas = scene.CreateObject("Canvas"); }
