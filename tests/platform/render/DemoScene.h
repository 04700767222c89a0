// A small scene laid out like a level, for the render tests and the render benchmark: the
// gathering platform, a row of tubes with pads, figures in several colours (bodies on "Body" children with
// an Animator on the figure), an enemy crowd, a sign with a label, and the main camera above and
// behind the row, fitted to a 5:4 viewport with black bars as the game's camera does.
#pragma once
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel3D.h"
#include "platform/Screen.h"
#include "platform/scene/Scene.h"

namespace demo {

inline const Color SKY{0x8E / 255.0f, 0xCA / 255.0f, 0xE6 / 255.0f, 1.0f};      // level 1's sky
inline const Color PLAYER{0x2A / 255.0f, 0x9D / 255.0f, 0x8F / 255.0f, 1.0f};   // level 1's player colour
inline const Color ENEMY{0xD6 / 255.0f, 0x28 / 255.0f, 0x28 / 255.0f, 1.0f};
inline const std::vector<Color> MEEPLE_COLORS = {{0xE6 / 255.0f, 0x39 / 255.0f, 0x46 / 255.0f, 1.0f},
                                                 {0xFF / 255.0f, 0xBE / 255.0f, 0x0B / 255.0f, 1.0f},
                                                 {0x3A / 255.0f, 0x86 / 255.0f, 0xFF / 255.0f, 1.0f},
                                                 {0x83 / 255.0f, 0x38 / 255.0f, 0xEC / 255.0f, 1.0f}};
inline const Color GROUND{0.96f, 0.9f, 0.76f, 1.0f};

// The game's camera fitting: a 5:4 viewport centred on the screen, black around it.
class FitCamera : public Component {
 public:
  void OnEnable() override {
    if (auto* cam = GetComponent<Camera>())
      cam->AddBeforeCull(this, [](Camera& c) {
        const ViewportRect kept = c.rect;
        c.rect = {};
        Graphics::ClearScreen(Color::Black());
        c.rect = kept;
      });
  }
  void OnDisable() override {
    if (auto* cam = GetComponent<Camera>()) cam->RemoveBeforeCull(this);
  }
  void OnFrame() override {
    auto* cam = GetComponent<Camera>();
    const float scale = (static_cast<float>(Screen::Width()) / Screen::Height()) / 1.25f;
    if (scale < 1.0f)
      cam->rect = {0.0f, (1.0f - scale) * 0.5f, 1.0f, scale};
    else
      cam->rect = {(1.0f - 1.0f / scale) * 0.5f, 0.0f, 1.0f / scale, 1.0f};
  }
};

inline std::shared_ptr<const AnimatorController> FigureController() {
  static auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Figure";
    for (const char* s : {"Idle1", "Idle2", "Idle3", "Run", "Dance1", "Dance2", "Dance3", "Death"})
      c->states.push_back({s, s, 1.0f, std::string(s) != "Death"});
    c->defaultState = "Idle1";
    return c;
  }();
  return controller;
}

inline MeshRenderer* AddRenderer(SceneObject* o, const std::string& mesh, const Color& color, bool shadows = false) {
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->material.color = color;
  r->castShadows = shadows;
  return r;
}

// A figure: the object carries the Animator, its "Body" child the meeple.
inline SceneObject* Figure(Scene& scene, SceneObject* parent, const glm::vec3& position, const Color& color,
                           const std::string& state, float yawDegrees = 180.0f) {
  SceneObject* f = scene.CreateObject("Meeple", parent);
  f->localPosition = position;
  f->localRotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  auto* animator = f->AddComponent<Animator>();
  animator->controller = FigureController();
  SceneObject* body = scene.CreateObject("Body", f);
  auto* r = AddRenderer(body, "meeple", color, true);
  r->posedByParent = true;
  r->skinned = true;
  animator->Play(state);
  return f;
}

struct Layout {
  int tubes = 5;
  int meeplesPerTube = 4;
  int enemies = 12;
  int extraCrowd = 0;  // more figures in the gathering area (the benchmark's crowd)
  bool cameraOverCrowd = false;  // the camera slid forward, as it is for the clash
};

// Laid out as the game's content lays out a level: tubes 1.35 apart with eight pads 0.55 apart,
// the gathering area at the origin, the clash area and the enemies beyond it.
inline SceneObject* Build(Scene& scene, const Layout& layout = {}) {
  SceneObject* camera = scene.CreateObject("Main Camera");
  const float slide = layout.cameraOverCrowd ? 5.5f : 0.0f;
  camera->localPosition = {0.0f, 13.24f, -11.24f + slide};
  camera->LookAt({0.0f, 0.0f, -4.2f + slide});
  auto* cam = camera->AddComponent<Camera>();
  cam->fieldOfView = 32.0f;
  cam->backgroundColor = SKY;
  camera->AddComponent<FitCamera>();

  // As in the game, the level floats over the sky colour, with the gathering platform under it.
  SceneObject* world = scene.CreateObject("World");
  SceneObject* platform = scene.CreateObject("Platform", world);
  platform->localPosition = {0.0f, -0.02f, 0.0f};
  platform->localScale = {4.6f, 0.04f, 4.6f};
  AddRenderer(platform, "cylinder", Color(0.97f, 0.95f, 0.9f));

  SceneObject* tubes = scene.CreateObject("PlayerTubeRoot", world);
  tubes->localPosition = {0.0f, 0.0f, -5.1f};
  int colour = 0;
  constexpr float PAD0_Z = 0.55f * 3.5f;
  for (int t = 0; t < layout.tubes; ++t) {
    SceneObject* tube = scene.CreateObject("Tube", tubes);
    tube->localPosition = {((layout.tubes - 1) * 0.5f - t) * 1.35f, 0.0f, 0.0f};
    SceneObject* body = scene.CreateObject("TubeBody", tube);
    body->localScale = {1.1f, 0.45f, 4.6f};
    AddRenderer(body, "tube", Color(0.93f, 0.95f, 0.98f));
    SceneObject* curtain = scene.CreateObject("Curtain", tube);
    curtain->localPosition = {0.0f, 0.0f, 2.3f};
    curtain->localScale = {1.0f, 1.1f, 0.05f};
    auto* cr = AddRenderer(curtain, "curtain", {PLAYER.r, PLAYER.g, PLAYER.b, 195.0f / 255.0f});
    cr->material.transparent = true;
    SceneObject* pads = scene.CreateObject("Pads", tube);
    for (int p = 0; p < 8; ++p) {
      SceneObject* pad = scene.CreateObject("Pad", pads);
      pad->localPosition = {0.0f, 0.0f, PAD0_Z - 0.55f * p};
      SceneObject* padMesh = scene.CreateObject("PadMesh", pad);
      padMesh->localScale = {0.5f, 0.3f, 0.5f};
      AddRenderer(padMesh, "pad", PLAYER);
      if (p < layout.meeplesPerTube && t + 1 < layout.tubes)
        Figure(scene, tube, {0.0f, 0.3f, PAD0_Z - 0.55f * p},
               MEEPLE_COLORS[static_cast<std::size_t>(colour++ % MEEPLE_COLORS.size())],
               "Idle" + std::to_string(1 + (p + t) % 3));
    }
    SceneObject* sign = scene.CreateObject("ModifierSign", tube);
    sign->localPosition = {0.0f, 1.55f, 2.3f};
    SceneObject* signMesh = scene.CreateObject("SignMesh", sign);
    signMesh->localScale = {1.1f, 0.6f, 0.08f};
    AddRenderer(signMesh, "sign", PLAYER);
    SceneObject* label = scene.CreateObject("ModifierText", sign);
    label->localPosition = {0.0f, 0.0f, -0.06f};
    auto* text = label->AddComponent<TextLabel3D>();
    text->text = t % 2 ? "x2" : "+" + std::to_string(t + 1);
    text->height = 0.42f;
  }

  SceneObject* clash = scene.CreateObject("EnemySpawn", world);
  clash->localPosition = {0.0f, 0.0f, 8.0f};
  for (int e = 0; e < layout.enemies; ++e)
    Figure(scene, clash, {(e % 8 - 3.5f) * 0.6f, 0.0f, (e / 8) * 0.6f}, ENEMY, "Idle" + std::to_string(1 + e % 3));
  SceneObject* gather = scene.CreateObject("GatheringArea", world);
  const int columns = 25;
  for (int i = 0; i < layout.extraCrowd; ++i)
    Figure(scene, gather, {(i % columns - (columns - 1) * 0.5f) * 0.36f, 0.0f, (i / columns) * 0.3f - 1.8f},
           PLAYER, i % 4 == 0 ? "Run" : "Dance" + std::to_string(1 + i % 3), 0.0f);
  return camera;
}

}  // namespace demo
