// The world: camera, light and ground.
#include "battle/FogColoring.h"
#include "content/Content.h"
#include "content/TubeRowFraming.h"
#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace {
// The play field is a floating island in the level's sky: a deck under the row of tubes and a
// narrower path from the gathering area out to the clash, so the sky still shows around it. The
// "ground" model's top spans x -8..8 and z -8..32; each piece stretches it over its own span.
// Its top sits a little below y = 0, where the gathering platform and the figures' blob shadows
// lie, so those never fight with it for the same depth; the path sits lower than the deck where
// the two overlap.
constexpr Color GROUND{0.97f, 0.87f, 0.68f, 1.0f};  // warm sand, apart from every sky colour
constexpr Color ARENA{0.99f, 0.80f, 0.62f, 1.0f};

void GroundPiece(Scene& scene, SceneObject* world, const char* name, float halfWidth, float zFrom, float zTo,
                 float top, Color color) {
  SceneObject* piece = scene.CreateObject(name, world);
  const float scaleZ = (zTo - zFrom) / 40.0f;
  piece->localScale = {halfWidth / 8.0f, 0.5f, scaleZ};
  piece->localPosition = {0.0f, top, zFrom + 8.0f * scaleZ};
  auto* renderer = piece->AddComponent<MeshRenderer>();
  renderer->mesh = "ground";
  renderer->material.name = "Ground";
  renderer->material.color = color;
  renderer->material.surface = SURFACE_SAND;
}

void BuildGround(Scene& scene, SceneObject* world) {
  // The deck covers the seven tube places with their pop points in front (the row stands at
  // z -5.1, its tubes 4.6 long, its outer tubes' sides at x +-4.6).
  GroundPiece(scene, world, "TubeDeck", 4.9f, -8.6f, -2.45f, -0.03f, GROUND);
  GroundPiece(scene, world, "Path", 2.7f, -2.6f, 12.5f, -0.045f, GROUND);
  // A soft patch where the crowds meet, between the bar and the enemies' spawn point.
  SceneObject* arena = scene.CreateObject("ClashPatch", world);
  arena->localPosition = {0.0f, -0.035f, 4.4f};
  arena->localScale = {5.2f, 0.01f, 5.2f};
  auto* patch = arena->AddComponent<MeshRenderer>();
  patch->mesh = "cylinder";
  patch->material.name = "ClashPatch";
  patch->material.color = ARENA;
  patch->material.surface = SURFACE_SAND;
  // The sky under the island: a wide floor of cloud in the level's sky colour, far enough below
  // that the fog melts its distance into the backdrop.
  SceneObject* below = scene.CreateObject("SkyFloor", world);
  below->localPosition = {0.0f, -4.0f, 12.0f};
  below->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  below->localScale = {220.0f, 220.0f, 1.0f};
  auto* sky = below->AddComponent<MeshRenderer>();
  sky->mesh = "quad";
  sky->material.name = "SkyFloor";
  sky->material.unlit = true;
  sky->material.surface = SURFACE_SKY;
  sky->material.color = DEFAULT_SKY;
  below->AddComponent<FogColoring>();
}
}  // namespace

void BuildWorld(Scene& scene, SceneRefs& refs) {
  refs.world = scene.CreateObject("World");
  BuildGround(scene, refs.world);
  // In front of and above the tube row (see TubeRowView for the values).
  refs.camera = scene.CreateObject("Main Camera");
  refs.camera->localPosition = TubeRowView::CameraPosition();
  refs.camera->LookAt(TubeRowView::LookAt());
  auto* camera = refs.camera->AddComponent<Camera>();
  camera->fieldOfView = TubeRowView::FIELD_OF_VIEW;
  // The game is framed for a view of 5 to 4 with black bars around it, as the camera's fitting
  // keeps it on every screen; start with that view for the screen at hand.
  const float scale = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()) / 1.25f;
  if (scale < 1.0f)
    camera->rect = {0.0f, (1.0f - scale) * 0.5f, 1.0f, scale};
  else
    camera->rect = {(1.0f - 1.0f / scale) * 0.5f, 0.0f, 1.0f / scale, 1.0f};
}
