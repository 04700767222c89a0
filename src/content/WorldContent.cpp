// The world: camera, light and ground.
#include "content/Content.h"
#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

void BuildWorld(Scene& scene, SceneRefs& refs) {
  refs.world = scene.CreateObject("World");
  // Steeply over the front of the tube row, so the seven tube places fill the width of a 5 to 4
  // view with little perspective along the tubes, and the gathering area shows above them.
  refs.camera = scene.CreateObject("Main Camera");
  refs.camera->localPosition = {0.0f, 13.24f, -11.24f};
  refs.camera->LookAt({0.0f, 0.0f, -4.2f});
  auto* camera = refs.camera->AddComponent<Camera>();
  camera->fieldOfView = 32.0f;
  // The game is framed for a view of 5 to 4 with black bars around it, as the camera's fitting
  // keeps it on every screen; start with that view for the screen at hand.
  const float scale = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()) / 1.25f;
  if (scale < 1.0f)
    camera->rect = {0.0f, (1.0f - scale) * 0.5f, 1.0f, scale};
  else
    camera->rect = {(1.0f - 1.0f / scale) * 0.5f, 0.0f, 1.0f / scale, 1.0f};
}
