// The symbol badges worn by puzzle meeples: flat pieces one unit across with a rounded edge,
// each with a silhouette that stays distinct at a dozen pixels (circle, square, triangle, star,
// diamond, heart, cross).
#include <array>
#include <cmath>

#include "content/art/Meshes.h"
#include "platform/render/OutlineExtrusion.h"
#include "platform/render/SdfShapes.h"

namespace {
// Looks a badge up by name in SHAPES, has TraceSymmetricOutline walk its signed distance function
// starting from the row's top height, and extrudes the result into a mesh. The outline functions
// return negative values inside the shape and positive ones outside. Star and Heart mirror the
// point into the right half plane first, so both shapes are symmetric about the y axis, as the
// tracer's name asks. SymbolCount and SymbolName let callers walk the same table.
float Star(glm::vec2 p, float r, float rf) {
  const glm::vec2 k1{0.809016994375f, -0.587785252292f};
  const glm::vec2 k2{-k1.x, k1.y};
  p.x = std::abs(p.x);
  // Reflects the point only when it lies beyond the fold line. After both folds the points of the
  // star share one edge, so a single segment is measured below.
  p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
  p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
  p.x = std::abs(p.x);
  p.y -= r;
  const glm::vec2 ba = rf * glm::vec2(-k1.y, k1.x) - glm::vec2(0, 1);
  const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
  const float s = p.y * ba.x - p.x * ba.y;
  return glm::length(p - ba * h) * (s > 0 ? 1.0f : -1.0f);
}

float Heart(glm::vec2 p) {
  p.x = std::abs(p.x);
  // Upper lobe: distance to a circle about (0.25, 0.75). The table's top of 0.45 follows from the
  // notch: (0.45 + 0.5) / 0.95 = 1, and Heart is zero at (0, 1).
  if (p.y + p.x > 1.0f) return glm::length(p - glm::vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f;
  const float a = glm::dot(p - glm::vec2(0.0f, 1.0f), p - glm::vec2(0.0f, 1.0f));
  const glm::vec2 m = p - 0.5f * std::max(p.x + p.y, 0.0f);
  return std::sqrt(std::min(a, glm::dot(m, m))) * (p.x - p.y > 0 ? 1.0f : -1.0f);
}

struct SymbolShape {
  const char* name;
  float top;  // where the outline crosses the y axis at the top
  float (*outline)(glm::vec2);
};

const std::array<SymbolShape, 7> SHAPES{{
    {"symbol-circle", 0.46f, [](glm::vec2 p) { return sdf::Circle(p, {0.0f, 0.0f}, 0.46f); }},
    {"symbol-square", 0.4f, [](glm::vec2 p) { return sdf::RoundRect(p, {0.4f, 0.4f}, 0.06f); }},
    {"symbol-triangle", 0.42f,
     [](glm::vec2 p) { return sdf::Trapezoid(p - glm::vec2(0.0f, -0.06f), 0.52f, 0.02f, 0.46f) - 0.02f; }},
    {"symbol-star", 0.56f, [](glm::vec2 p) { return Star(p - glm::vec2(0.0f, -0.04f), 0.56f, 0.45f); }},
    {"symbol-diamond", 0.55f,
     [](glm::vec2 p) { return (std::abs(p.x) * 0.55f + std::abs(p.y) * 0.36f - 0.55f * 0.36f) / 0.6574f; }},
    {"symbol-heart", 0.45f, [](glm::vec2 p) { return Heart((p + glm::vec2(0.0f, 0.5f)) / 0.95f) * 0.95f; }},
    {"symbol-cross", 0.46f,
     [](glm::vec2 p) {
       // The smaller of two distances joins the two bars into one shape.
       return std::min(sdf::RoundRect(p, {0.15f, 0.46f}, 0.05f), sdf::RoundRect(p, {0.46f, 0.15f}, 0.05f));
     }},
}};
}  // namespace

int Meshes::SymbolCount() { return static_cast<int>(SHAPES.size()); }

// Wraps in both directions: with seven shapes, -1 gives (-1 + 7) % 7 = 6, the cross, and 7 gives
// the circle.
const char* Meshes::SymbolName(int index) {
  return SHAPES[static_cast<std::size_t>(((index % SymbolCount()) + SymbolCount()) % SymbolCount())].name;
}

// An unknown name returns false before a builder is made, so the mesh stays untouched.
bool Meshes::BuildSymbol(std::string_view name, MeshData& mesh) {
  for (const SymbolShape& s : SHAPES) {
    if (name != s.name) continue;
    MeshBuilder b(mesh);
    ExtrudeOutline(b, TraceSymmetricOutline(s.outline, s.top, 0.004f), {0.05f, 0.03f, {0.0f, 50.0f, 90.0f}},
                   [](const glm::vec3&, const glm::vec3&) { return PAINT_MATERIAL; });
    return true;
  }
  return false;
}
