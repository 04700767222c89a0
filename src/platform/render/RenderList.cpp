// Gathering a frame: one walk down the scene with world matrices built on the way, then the
// lists put in draw order.
#include "platform/render/RenderList.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/Poses.h"
#include "platform/render/Material.h"
#include "platform/render/MeshLod.h"
#include "platform/render/MeshRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleDraw.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/Scene.h"

namespace {
constexpr float SHADOW_ALPHA = 0.38f;
constexpr float SHADOW_FADE_HEIGHT = 4.0f;
constexpr float GROUND_Y = 0.012f;  // a hair above the ground, below anything standing on it

// The normal matrix's columns, padded to vec4 for the instance layout.
void SetNormalMatrix(DrawInstance& d) {
  const glm::mat3 m = glm::mat3(d.model);
  const float det = glm::determinant(m);
  const glm::mat3 n = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(m)) : m;
  for (int i = 0; i < 3; ++i) d.extra[i] = glm::vec4(n[i], 0.0f);
}
}  // namespace

void RenderList::Build(Scene& scene, RenderFrame& out) { Build(scene, Camera::Main(), out); }

void RenderList::Build(Scene& scene, const Camera* camera, RenderFrame& out) {
  out.instances.clear();
  out.batches.clear();
  out.hasCamera = camera != nullptr;
  out.clearColor = camera ? camera->backgroundColor : Color::Black();
  if (!camera) return;
  out.view = camera->ViewMatrix();
  out.projection = camera->ProjectionMatrix();
  out.viewport = camera->rect;
  out.cameraPosition = camera->gameObject->Position();
  _cameraPos = out.cameraPosition;
  const glm::mat4 inverseView = glm::inverse(out.view);
  _cameraRight = glm::vec3(inverseView[0]);
  _cameraUp = glm::vec3(inverseView[1]);
  _cameraForward = -glm::vec3(inverseView[2]);
  _viewProj = out.projection * out.view;
  // Frustum planes from the combined matrix (left, right, bottom, top, near, far).
  const glm::mat4 t = glm::transpose(_viewProj);
  _planes[0] = t[3] + t[0];
  _planes[1] = t[3] - t[0];
  _planes[2] = t[3] + t[1];
  _planes[3] = t[3] - t[1];
  _planes[4] = t[3] + t[2];
  _planes[5] = t[3] - t[2];
  for (auto& p : _planes) p /= glm::length(glm::vec3(p));

  const std::size_t meshCount = MeshRegistry::Count();
  if (_opaque.size() != meshCount) _opaque.resize(meshCount);
  for (auto& list : _opaque) list.clear();
  for (auto& layer : _backdrop) {
    if (layer.size() != meshCount) layer.resize(meshCount);
    for (auto& list : layer) list.clear();
  }
  _shadows.clear();
  _transparent.clear();
  _transparentMesh.clear();
  _effects.clear();
  _text.clear();
  _textFirst.clear();
  _quad = MeshRegistry::IndexOf("quad");
  _pixelsPerUnit = camera->PixelRect().w / (2.0f * std::tan(glm::radians(camera->fieldOfView) * 0.5f));

  for (SceneObject* root : scene.Roots()) Visit(*root, glm::mat4(1.0f));

  auto emit = [&](DrawPass pass, int mesh, const DrawInstance* begin, std::size_t count) {
    if (count == 0) return;
    out.batches.push_back({pass, mesh, static_cast<std::uint32_t>(out.instances.size()), static_cast<std::uint32_t>(count)});
    out.instances.insert(out.instances.end(), begin, begin + count);
  };
  // The one order all three lists are sorted in (one sort in the page's code, not three): the
  // greatest depth first. The opaque lists, drawn near to far, store their depths negated.
  const auto deeperFirst = [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; };
  // Each model's opaque instances near to far: the figures hidden in a crowd then fail the depth
  // test before they are shaded, which spares a software rasterizer most of their pixels.
  for (std::size_t m = 0; m < meshCount; ++m) {
    const std::vector<DrawInstance>& list = _opaque[m];
    if (list.size() < 2) {
      emit(DrawPass::OPAQUE, static_cast<int>(m), list.data(), list.size());
      continue;
    }
    _order.clear();
    for (std::uint32_t i = 0; i < list.size(); ++i)
      _order.push_back({-glm::dot(glm::vec3(list[i].model[3]) - _cameraPos, _cameraForward), i});
    std::sort(_order.begin(), _order.end(), deeperFirst);
    out.batches.push_back({DrawPass::OPAQUE, static_cast<int>(m), static_cast<std::uint32_t>(out.instances.size()),
                           static_cast<std::uint32_t>(list.size())});
    for (const Sorted& o : _order) out.instances.push_back(list[o.index]);
  }
  // The ground after what stands on it, and the sky behind everything last: where something
  // nearer already hides them, the depth test turns their pixels away before they are shaded,
  // which spares a software rasterizer the ground's and the sky's costly shading there. One
  // surface a batch, so each keeps its own program.
  for (const auto& layer : _backdrop)
    for (std::size_t m = 0; m < meshCount; ++m)
      emit(DrawPass::OPAQUE, static_cast<int>(m), layer[m].data(), layer[m].size());
  emit(DrawPass::SHADOW, _quad, _shadows.data(), _shadows.size());

  // Transparent meshes far to near; runs of one model share a batch.
  _order.clear();
  for (std::uint32_t i = 0; i < _transparent.size(); ++i) {
    const glm::vec3 p(_transparent[i].model[3]);
    _order.push_back({glm::dot(p - _cameraPos, _cameraForward), i});
  }
  std::sort(_order.begin(), _order.end(), deeperFirst);
  for (std::size_t i = 0; i < _order.size();) {
    const int mesh = _transparentMesh[_order[i].index];
    out.batches.push_back({DrawPass::TRANSPARENT, mesh, static_cast<std::uint32_t>(out.instances.size()), 0});
    for (; i < _order.size() && _transparentMesh[_order[i].index] == mesh; ++i) {
      out.instances.push_back(_transparent[_order[i].index]);
      ++out.batches.back().count;
    }
  }
  emit(DrawPass::EFFECT, _quad, _effects.data(), _effects.size());

  // Labels far to near, each label's letters together.
  _textFirst.push_back(static_cast<std::uint32_t>(_text.size()));
  _textOrder.clear();
  for (std::uint32_t l = 0; l + 1 < _textFirst.size(); ++l)
    if (_textFirst[l + 1] > _textFirst[l]) {
      const glm::vec3 p(_text[_textFirst[l]].model[3]);
      _textOrder.push_back({glm::dot(p - _cameraPos, _cameraForward), l});
    }
  std::sort(_textOrder.begin(), _textOrder.end(), deeperFirst);
  if (!_textOrder.empty()) {
    out.batches.push_back({DrawPass::TEXT, _quad, static_cast<std::uint32_t>(out.instances.size()), 0});
    for (const Sorted& s : _textOrder) {
      const std::uint32_t a = _textFirst[s.index], b = _textFirst[s.index + 1];
      out.instances.insert(out.instances.end(), _text.begin() + a, _text.begin() + b);
      out.batches.back().count += b - a;
    }
  }
}

void RenderList::Visit(SceneObject& root, const glm::mat4& rootParent) {
  // Depth first without recursion; children are pushed in reverse so they come out in order.
  _stack.clear();
  _stack.emplace_back(&root, rootParent);
  while (!_stack.empty()) {
    auto [object, parentWorld] = _stack.back();
    _stack.pop_back();
    if (object->IsDestroyed() || !object->ActiveSelf()) continue;
    const glm::mat4 world = parentWorld * object->LocalMatrix();
    for (const auto& c : object->Components()) {
      if (!c->IsActiveAndEnabled()) continue;
      // A cast walks the class tree, for every component of the clash's figures each frame.
      Component* component = c.get();
      if (auto* r = component->As<MeshRenderer>())
        AddRenderer(*r, *object, parentWorld, world);
      else if (auto* p = component->As<ParticleSystem>())
        AddParticles(*p, world);
      else if (auto* t = component->As<TextLabel3D>())
        AddLabel(*t, world);
    }
    const auto& children = object->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) _stack.emplace_back(*it, world);
  }
}

bool RenderList::Visible(const glm::mat4& world, int mesh) const {
  const MeshData& m = MeshRegistry::Get(mesh);
  const glm::vec3 centre = glm::vec3(world * glm::vec4(0.5f * (m.boundsMin + m.boundsMax), 1.0f));
  const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                glm::length(glm::vec3(world[2]))});
  const float radius = 0.5f * glm::length(m.boundsMax - m.boundsMin) * scale;
  for (const auto& p : _planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

void RenderList::TurnCard(DrawInstance& d, int model) const {
  // The model's box, its centre and half extents in the model's own frame.
  const MeshData& box = MeshRegistry::Get(model);
  const glm::vec3 centre = 0.5f * (box.boundsMin + box.boundsMax), half = 0.5f * (box.boundsMax - box.boundsMin);
  const glm::vec3 x(d.model[0]), y(d.model[1]), z(d.model[2]);
  const glm::vec3 middle(d.model * glm::vec4(centre, 1.0f));
  glm::vec3 toEye = _cameraPos - middle;
  const float distance = glm::length(toEye);
  toEye = distance > 1e-5f ? toEye / distance : -_cameraForward;
  // Up: the model's own (a lean or a hop shows), as the camera sees it; right: across that.
  glm::vec3 up = y - toEye * glm::dot(y, toEye);
  up = glm::length(up) > 1e-5f ? glm::normalize(up) : _cameraUp;
  const glm::vec3 right = glm::normalize(glm::cross(up, toEye));
  // How far the box reaches from its centre along each of the card's directions.
  const auto reach = [&](const glm::vec3& axis) {
    return half.x * std::abs(glm::dot(x, axis)) + half.y * std::abs(glm::dot(y, axis)) + half.z * std::abs(glm::dot(z, axis));
  };
  // The card stands through the box's middle, brought nearer the camera only as far as keeps
  // its lower edge from reaching below the box (into the ground under the feet), never past the
  // box's nearest point: where the figure's drawing would sit among what is around it.
  const float below = up.y * reach(up) - reach({0.0f, 1.0f, 0.0f});
  const float nearer = toEye.y > 1e-3f ? std::clamp(below / toEye.y, 0.0f, reach(toEye)) : 0.0f;
  const glm::vec3 at = middle + toEye * nearer;
  // Seen from behind, the card's front and back swap (mirrored across its plane, which the
  // figure's left and right mirror as well): the face it holds in front goes behind it.
  const float turn = glm::dot(z, toEye) >= 0.0f ? 1.0f : -1.0f;
  const glm::vec3 across = right * (half.x > 1e-6f ? reach(right) / half.x : 0.0f);
  const glm::vec3 along = up * (half.y > 1e-6f ? reach(up) / half.y : 0.0f);
  const float depth = glm::length(z);
  d.model[0] = glm::vec4(across, 0);
  d.model[1] = glm::vec4(along, 0);
  d.model[2] = glm::vec4(toEye * (turn * depth), 0);
  d.model[3] = glm::vec4(at - across * centre.x - along * centre.y, 1);
  // Lit as the face of the model the camera sees, the card's edges leaning as the walls do.
  d.extra[0] = glm::vec4(right, 0);
  d.extra[1] = glm::vec4(up, 0);
  d.extra[2] = glm::vec4(depth > 1e-6f ? z / depth * turn : toEye, 0);
}

namespace {
// The animator that poses this drawing: its object's own, or its parent's for a renderer posed
// by its parent.
const Animator* PosingAnimator(const MeshRenderer& r, const SceneObject& object) {
  if (const auto* own = object.GetComponent<Animator>()) return own->IsActiveAndEnabled() ? own : nullptr;
  if (!r.posedByParent) return nullptr;
  const SceneObject* parent = object.Parent();
  const auto* animator = parent ? parent->GetComponent<Animator>() : nullptr;
  return animator && animator->IsActiveAndEnabled() ? animator : nullptr;
}
}  // namespace

void RenderList::AddRenderer(const MeshRenderer& r, const SceneObject& object, const glm::mat4& parentWorld,
                             const glm::mat4& world) {
  int mesh = MeshRegistry::IndexOf(r.mesh);
  if (mesh < 0) return;
  const int named = mesh;
  if (MeshLod::HasLighter(mesh)) {
    const MeshData& m = MeshRegistry::Get(mesh);
    const float depth = glm::dot(glm::vec3(world[3]) - _cameraPos, _cameraForward);
    const float tall = (m.boundsMax.y - m.boundsMin.y) * glm::length(glm::vec3(world[1])) * _pixelsPerUnit;
    if (depth > 0) mesh = MeshLod::Pick(mesh, tall / depth);
  }
  const Color& c = r.material.color;
  if (c.a <= 0.0f) return;
  glm::mat4 model = world;
  if (const Animator* animator = PosingAnimator(r, object)) {
    const PoseOffset pose = Poses::Evaluate(animator->CurrentStateName(), animator->StateSeconds());
    if (!pose.IsIdentity()) model = parentWorld * pose.Matrix() * object.LocalMatrix();
  }

  if (r.castShadows) {
    // The disc follows the object's place and heading on the ground, sized to its footprint.
    const MeshData& m = MeshRegistry::Get(mesh);
    const glm::vec3 feet(world[3]);
    const float height = std::max(0.0f, feet.y);
    const float fade = std::clamp(1.0f - height / SHADOW_FADE_HEIGHT, 0.0f, 1.0f);
    const float alpha = SHADOW_ALPHA * fade * std::min(c.a, 1.0f);
    if (alpha > 0.004f) {
      glm::vec3 ax = glm::vec3(world[0]), az = glm::vec3(world[2]);
      ax.y = 0;
      az.y = 0;
      const glm::vec3 ext = 0.5f * (m.boundsMax - m.boundsMin);
      const float spread = 1.25f + 0.25f * height;
      glm::vec3 sx = ax * (2.0f * ext.x * spread), sz = az * (2.0f * std::max(ext.z, 0.7f * ext.x) * spread);
      if (glm::length(sx) < 1e-4f) sx = {2.0f * ext.x * spread, 0, 0};
      if (glm::length(sz) < 1e-4f) sz = {0, 0, 2.0f * ext.z * spread};
      const glm::vec3 centre = glm::vec3(world * glm::vec4(0.5f * (m.boundsMin.x + m.boundsMax.x), 0.0f,
                                                           0.5f * (m.boundsMin.z + m.boundsMax.z), 1.0f));
      DrawInstance s;
      // The quad's x and y span the ground; its normal points up.
      s.model[0] = glm::vec4(sx, 0);
      s.model[1] = glm::vec4(-sz, 0);
      s.model[2] = glm::vec4(0, 1, 0, 0);
      s.model[3] = glm::vec4(centre.x, GROUND_Y, centre.z, 1);
      s.color = {0.05f, 0.05f, 0.12f, alpha};
      s.params = {EFFECT_SHADOW, 0, 0, 0};
      _shadows.push_back(s);
    }
  }

  const bool card = MeshLod::IsCard(mesh);
  if (!Visible(model, card ? named : mesh)) return;
  DrawInstance d;
  d.model = model;
  if (card) {
    TurnCard(d, named);
  } else {
    SetNormalMatrix(d);
  }
  d.color = {c.r, c.g, c.b, c.a};
  d.params = {r.material.unlit ? 1.0f : 0.0f, r.material.unlit ? 0.0f : 1.0f,
              static_cast<float>(r.material.surface), 0};
  if (r.material.transparent || c.a < 0.999f) {
    d.color.a = std::min(c.a, 1.0f);
    _transparent.push_back(d);
    _transparentMesh.push_back(mesh);
  } else {
    d.color.a = 1.0f;
    const int surface = r.material.surface;
    auto& lists = surface == SURFACE_SAND    ? _backdrop[0]
                  : surface == SURFACE_PLAZA ? _backdrop[1]
                  : surface == SURFACE_SKY   ? _backdrop[2]
                                             : _opaque;
    lists[static_cast<std::size_t>(mesh)].push_back(d);
  }
}

void RenderList::AddParticles(const ParticleSystem& particles, const glm::mat4& world) {
  if (!particles.Playing()) return;
  CameraBasis basis{_cameraRight, _cameraUp, _cameraForward};
  EmitParticles(particles, glm::vec3(world[3]), particles.Age(), basis, _effects);
}

void RenderList::AddLabel(const TextLabel3D& label, const glm::mat4& world) {
  const FontAtlas& font = FontAtlas::Default();
  if (!font.Ok() || label.text.empty() || label.color.a <= 0.0f) return;
  // Labels face the camera and keep their letter height, scaled with their object.
  const float scale = glm::length(glm::vec3(world[1]));
  const float height = label.height * (scale > 0 ? scale : 1.0f);
  _glyphs.clear();
  font.Layout(label.text, height, _glyphs);
  const glm::vec3 anchor(world[3]);
  _textFirst.push_back(static_cast<std::uint32_t>(_text.size()));
  const glm::vec4 color{label.color.r, label.color.g, label.color.b, label.color.a};
  const Color band = LabelOutlineColor(label.color, label.outlineContrast);
  const glm::vec4 outline{band.r, band.g, band.b, band.a};
  for (const GlyphQuad& g : _glyphs) {
    const glm::vec2 c = 0.5f * (g.min + g.max), size = g.max - g.min;
    DrawInstance d;
    d.model[0] = glm::vec4(_cameraRight * size.x, 0);
    d.model[1] = glm::vec4(_cameraUp * size.y, 0);
    d.model[2] = glm::vec4(-_cameraForward, 0);
    d.model[3] = glm::vec4(anchor + _cameraRight * c.x + _cameraUp * c.y, 1);
    d.extra[0] = {g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y};
    d.extra[1] = outline;
    d.color = color;
    d.params = {label.outline ? 0.22f : 0.0f, 0.04f, 0, 0};
    _text.push_back(d);
  }
}
