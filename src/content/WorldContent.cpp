// The world: camera, light and ground.
#include "content/Content.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

void BuildWorld(Scene& scene, SceneRefs& refs) {
  refs.world = scene.CreateObject("World");
  refs.camera = scene.CreateObject("Main Camera");
  refs.camera->localPosition = {0.0f, 14.0f, -13.0f};
  refs.camera->LookAt({0.0f, 0.0f, 2.0f});
  refs.camera->AddComponent<Camera>();
}
