// What one frame draws, gathered from the scene on the CPU: instances grouped into batches, in
// the order the GPU draws them. The GL renderer only uploads and draws this list; tests read it
// headless. Gathering reuses its buffers, so a steady frame allocates nothing.
//
// Draw order: opaque meshes grouped by model, blob shadows, transparent meshes back to front,
// particle bursts, 3D labels. Rules taken from the scene:
//   - every active, enabled MeshRenderer whose model exists is drawn with its material colour;
//     a material marked transparent, or one whose alpha is below 1, is blended; alpha 0 is not
//     drawn at all; `unlit` skips light and fog.
//   - a renderer whose object has an Animator (an arrow), or that is `posedByParent` (a
//     figure's body, the bar's handle) and whose parent has one, is drawn in the pose of the
//     animator's current state (Poses), applied in the animated object's parent space and to
//     the draw matrix only.
//   - a model with lighter ones (MeshLod) is drawn with the one its on-screen height calls for;
//     a card (the lightest step of a figure) is turned to face the camera, spread over what the
//     model's own box covers seen from there, lit with the normal of the box's face the camera
//     sees, and mirrored across its plane (its face hidden behind it) when that face is the
//     model's back.
//   - `castShadows` puts a soft dark disc on the ground plane y = 0 under the object, fading and
//     widening as the object rises.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/FontAtlas.h"

class Scene;
class SceneObject;
class MeshRenderer;
class ParticleSystem;
class TextLabel3D;

// One drawn thing. The meaning of `extra` and `params` depends on the pass:
//   meshes: extra = the normal matrix's columns; params.x = 1 unlit, params.y = fog amount.
//   effects: params.x = shape (EFFECT_* below), params.y = softness.
//   text: extra[0] = atlas rectangle (u0, v0, u1, v1), extra[1] = outline colour,
//         params.x = outline width (distance units), params.y = boldness.
//   screen: see ScreenList.h (in screen pixels, drawn over the whole screen).
struct DrawInstance {
  glm::mat4 model{1.0f};
  glm::vec4 extra[3] = {glm::vec4(0.0f), glm::vec4(0.0f), glm::vec4(0.0f)};
  glm::vec4 color{1.0f};
  glm::vec4 params{0.0f};
};

enum class DrawPass { OPAQUE, SHADOW, TRANSPARENT, EFFECT, TEXT, SCREEN };

struct DrawBatch {
  DrawPass pass;
  int mesh;  // index from MeshRegistry::IndexOf
  std::uint32_t first, count;
};

constexpr float EFFECT_CONFETTI = 0, EFFECT_PUFF = 1, EFFECT_SPARK = 2, EFFECT_SHADOW = 3;

struct RenderFrame {
  bool hasCamera = false;
  glm::mat4 view{1.0f}, projection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  ViewportRect viewport;
  Color clearColor = Color::Black();
  std::vector<DrawInstance> instances;
  std::vector<DrawBatch> batches;
};

class RenderList {
 public:
  // Gathers the frame of the main camera. Run the camera's before-cull hooks first: they may
  // change what is drawn.
  void Build(Scene& scene, RenderFrame& out);

  // The same for a given camera (null: nothing but the clear).
  void Build(Scene& scene, const Camera* camera, RenderFrame& out);

 private:
  struct Sorted {
    float depth;
    std::uint32_t index;
  };
  void Visit(SceneObject& object, const glm::mat4& parentWorld);
  void AddRenderer(const MeshRenderer& renderer, const SceneObject& object, const glm::mat4& parentWorld,
                   const glm::mat4& world);
  void AddParticles(const ParticleSystem& particles, const glm::mat4& world);
  void AddLabel(const TextLabel3D& label, const glm::mat4& world);
  bool Visible(const glm::mat4& world, int mesh) const;
  void TurnCard(DrawInstance& d, int model) const;

  std::vector<std::vector<DrawInstance>> _opaque;  // one list per model
  // The floor's and the sky's, per model: drawn after the rest (see Build).
  std::vector<std::vector<DrawInstance>> _backdrop[3];
  std::vector<DrawInstance> _shadows, _transparent, _effects, _text;
  std::vector<int> _transparentMesh;
  std::vector<Sorted> _order, _textOrder;
  std::vector<std::uint32_t> _textFirst;  // first glyph of each label in _text, and one past the last
  std::vector<GlyphQuad> _glyphs;
  std::vector<std::pair<const SceneObject*, glm::mat4>> _stack;
  glm::mat4 _viewProj{1.0f};
  glm::vec4 _planes[6];
  glm::vec3 _cameraPos{0.0f}, _cameraRight{1, 0, 0}, _cameraUp{0, 1, 0}, _cameraForward{0, 0, 1};
  int _quad = -1;
  float _pixelsPerUnit = 1;  // on-screen pixels of one scene unit at one unit in front of the camera
};
