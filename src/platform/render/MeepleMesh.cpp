// The meeple: the classic one-piece figure as a smooth rounded solid, meshed from its outline,
// with a friendly face laid on its front.
#include <cmath>

#include "platform/render/Meshes.h"
#include "platform/render/SdfMesher.h"
#include "platform/render/SdfShapes.h"

namespace {
constexpr float HEAD_Y = 0.635f;
constexpr float HEAD_RADIUS = 0.165f;

// The outline in the x-y plane: head, tapering torso, arms held out, legs apart on a flat base.
float Outline(glm::vec2 p) {
  const float head = sdf::Circle(p, {0.0f, HEAD_Y}, HEAD_RADIUS);
  const float torso = sdf::Trapezoid(p - glm::vec2(0.0f, 0.45f), 0.165f, 0.105f, 0.12f);
  const glm::vec2 q{std::abs(p.x), p.y};
  const float arm = sdf::Capsule(q, {0.06f, 0.47f}, {0.285f, 0.415f}, 0.085f, 0.07f);
  const float lower = sdf::Trapezoid(p - glm::vec2(0.0f, 0.18f), 0.27f, 0.16f, 0.18f);
  const float notch = sdf::Trapezoid(p - glm::vec2(0.0f, 0.07f), 0.11f, 0.012f, 0.13f);
  float d = sdf::SmoothUnion(head, torso, 0.07f);
  d = sdf::SmoothUnion(d, arm, 0.06f);
  d = sdf::SmoothUnion(d, lower, 0.08f);
  d = sdf::SmoothSubtract(d, notch, 0.04f);
  return std::max(d, -p.y);
}

// An even slab with well-rounded edges, as the wooden pieces are, with the head a little fuller
// so the face sits on a soft dome.
float Solid(const glm::vec3& p) {
  const float d2 = Outline({p.x, p.y});
  const float r2 = glm::dot(glm::vec2(p.x, p.y - HEAD_Y), glm::vec2(p.x, p.y - HEAD_Y)) / (HEAD_RADIUS * HEAD_RADIUS);
  const float dome = 0.025f * std::max(0.0f, 1.0f - r2);
  return sdf::RoundedExtrusion(d2, p.z, 0.125f + dome, 0.075f);
}

// The front surface point (largest z) over (x, y), by bisection along z.
glm::vec3 FrontAt(glm::vec2 xy) {
  float lo = 0.0f, hi = 0.3f;
  for (int i = 0; i < 24; ++i) {
    const float mid = 0.5f * (lo + hi);
    if (Solid({xy.x, xy.y, mid}) < 0.0f)
      lo = mid;
    else
      hi = mid;
  }
  return {xy.x, xy.y, lo};
}

// A flat mark on the front: each vertex sits on the surface, lifted a little along its normal.
void Decal(MeshBuilder& b, const std::vector<glm::vec2>& ring, glm::vec2 centre, const glm::vec4& paint,
           float lift) {
  auto place = [&](glm::vec2 xy) {
    const glm::vec3 p = FrontAt(xy);
    const glm::vec3 n = SdfNormal(Solid, p);
    return b.Vertex(p + n * lift, n, paint);
  };
  const auto c = place(centre);
  std::uint32_t first = 0, prev = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const auto v = place(ring[i]);
    if (i == 0)
      first = v;
    else
      b.Triangle(c, prev, v);
    prev = v;
  }
  b.Triangle(c, prev, first);
}

// Marks laid on other marks sit higher, so they never flicker through each other.
void Ellipse(MeshBuilder& b, glm::vec2 centre, glm::vec2 radius, const glm::vec4& paint, float lift = 0.004f) {
  std::vector<glm::vec2> ring;
  for (int i = 0; i < 14; ++i) {
    const float a = 6.2831853f * i / 14;
    ring.push_back(centre + glm::vec2(std::cos(a) * radius.x, std::sin(a) * radius.y));
  }
  Decal(b, ring, centre, paint, lift);
}

// The smile: a band along the lower arc, thicker in the middle.
void Smile(MeshBuilder& b, const glm::vec4& paint) {
  constexpr int STEPS = 10;
  const glm::vec2 c{0.0f, HEAD_Y + 0.005f};
  constexpr float R = 0.068f;
  std::uint32_t prevIn = 0, prevOut = 0;
  for (int i = 0; i <= STEPS; ++i) {
    const float t = static_cast<float>(i) / STEPS;
    const float a = glm::radians(205.0f + 130.0f * t);
    const float half = 0.006f + 0.008f * std::sin(t * 3.14159265f);
    const glm::vec2 dir{std::cos(a), std::sin(a)};
    const glm::vec3 pin = FrontAt(c + dir * (R - half));
    const glm::vec3 pout = FrontAt(c + dir * (R + half));
    const glm::vec3 nin = SdfNormal(Solid, pin), nout = SdfNormal(Solid, pout);
    const auto vin = b.Vertex(pin + nin * 0.004f, nin, paint);
    const auto vout = b.Vertex(pout + nout * 0.004f, nout, paint);
    if (i > 0) b.Quad(prevOut, vout, vin, prevIn);
    prevIn = vin;
    prevOut = vout;
  }
}
}  // namespace

MeshData BuildMeepleMesh() {
  MeshData mesh;
  mesh.name = "meeple";
  // The feet a shade darker than the head: a touch of grounding that reads even when small.
  MeshSignedDistance(mesh, Solid, {-0.42f, -0.04f, -0.2f}, {0.42f, 0.84f, 0.2f}, {0.036f, 0.036f, 0.04f},
                     [](const glm::vec3& p, const glm::vec3&) {
                       const float t = std::clamp(p.y / 0.45f, 0.0f, 1.0f);
                       return PaintTint(0.0f, 0.0f, 0.0f, 0.8f + 0.2f * t);
                     });
  MeshBuilder b(mesh);
  const glm::vec4 ink = PaintFixed(0.13f, 0.09f, 0.12f);
  const glm::vec4 shine = PaintFixed(1.0f, 1.0f, 1.0f);
  const glm::vec4 blush = PaintTint(1.0f, 0.45f, 0.5f, 0.45f);
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 eye{side * 0.06f, HEAD_Y + 0.035f};
    Ellipse(b, eye, {0.027f, 0.037f}, ink);
    Ellipse(b, eye + glm::vec2(0.009f, 0.014f), {0.009f, 0.009f}, shine, 0.007f);
    Ellipse(b, {side * 0.108f, HEAD_Y - 0.03f}, {0.028f, 0.02f}, blush, 0.003f);
  }
  Smile(b, ink);
  mesh.ComputeBounds();
  return mesh;
}
