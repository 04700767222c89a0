// The meeple: the classic one-piece figure, its outline pushed out into a rounded slab, with a
// friendly face laid on its front. Kept to a few hundred triangles: crowds of hundreds are
// drawn every frame, at some twenty to forty pixels tall.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "content/art/Meshes.h"
#include "content/art/MeepleOutlineTable.h"
#include "platform/render/OutlineExtrusion.h"
#include "platform/render/SdfShapes.h"

namespace {
constexpr float HEAD_Y = 0.635f;
constexpr float HEAD_RADIUS = 0.165f;
}  // namespace

// Head, tapering torso, arms held out, legs apart on a flat base.
float MeepleOutline(glm::vec2 p) {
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

namespace {
const ExtrusionShape SHAPE{0.155f, 0.065f, {0.0f, 55.0f, 90.0f}};
const ExtrusionShape SMALL_SHAPE{0.155f, 0.065f, {0.0f, 90.0f}};

// A fan of triangles from vertex `centre` to the `count` vertices `vertex(i)` makes in turn;
// `closed` also joins the last to the first, round the whole ring.
template <typename MakeVertex>
void Fan(MeshBuilder& b, std::uint32_t centre, std::size_t count, MakeVertex vertex, bool closed = true) {
  std::uint32_t first = 0, prev = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto v = vertex(i);
    if (i == 0)
      first = v;
    else
      b.Triangle(centre, prev, v);
    prev = v;
  }
  if (closed) b.Triangle(centre, prev, first);
}

// A flat mark on the front: each vertex sits on the surface, lifted a little along its normal.
void Mark(MeshBuilder& b, const std::vector<glm::vec2>& ring, glm::vec2 centre, const glm::vec4& paint, float lift) {
  auto place = [&](glm::vec2 xy) {
    glm::vec3 p, n;
    FrontSurface(MeepleOutline, SHAPE, xy, p, n);  // the face stays on the flat front in both versions
    return b.Vertex(p + n * lift, n, paint);
  };
  const auto c = place(centre);
  Fan(b, c, ring.size(), [&](std::size_t i) { return place(ring[i]); });
}

// Marks laid on other marks sit higher, so they never flicker through each other.
void Ellipse(MeshBuilder& b, glm::vec2 centre, glm::vec2 radius, int sides, const glm::vec4& paint,
             float lift = 0.004f) {
  std::vector<glm::vec2> ring;
  for (int i = 0; i < sides; ++i) {
    const float a = 6.2831853f * i / sides;
    ring.push_back(centre + glm::vec2(std::cos(a) * radius.x, std::sin(a) * radius.y));
  }
  Mark(b, ring, centre, paint, lift);
}

// The smile: a band along the lower arc, thicker in the middle.
void Smile(MeshBuilder& b, const glm::vec4& paint, int steps) {
  const int STEPS = steps;
  const glm::vec2 c{0.0f, HEAD_Y + 0.005f};
  constexpr float R = 0.068f;
  std::uint32_t prevIn = 0, prevOut = 0;
  for (int i = 0; i <= STEPS; ++i) {
    const float t = static_cast<float>(i) / STEPS;
    const float a = glm::radians(205.0f + 130.0f * t);
    const float half = 0.006f + 0.009f * std::sin(t * 3.14159265f);
    const glm::vec2 dir{std::cos(a), std::sin(a)};
    glm::vec3 pin, nin, pout, nout;
    FrontSurface(MeepleOutline, SHAPE, c + dir * (R - half), pin, nin);
    FrontSurface(MeepleOutline, SHAPE, c + dir * (R + half), pout, nout);
    const auto vin = b.Vertex(pin + nin * 0.004f, nin, paint);
    const auto vout = b.Vertex(pout + nout * 0.004f, nout, paint);
    if (i > 0) b.Quad(prevOut, vout, vin, prevIn);
    prevIn = vin;
    prevOut = vout;
  }
}

// The far figure's outline: the figure's own traced by hand in a few points (the right half from
// the top down, x >= 0), each point kept where the eye reads the figure at a few pixels tall:
// the round head, the neck, the arms held out, the legs apart.
const glm::vec2 FAR_OUTLINE[] = {{0.125f, 0.745f}, {0.163f, 0.64f}, {0.156f, 0.555f}, {0.3524f, 0.42f},
                                 {0.32f, 0.36f},   {0.192f, 0.33f}, {0.269f, 0.0f},   {0.131f, 0.0f}};

// The whole outline counter-clockwise, with normals midway between each point's two sides.
std::vector<OutlinePoint> FarOutline() {
  std::vector<glm::vec2> ring{{0.0f, 0.8f}};  // clockwise: down the right, up the left
  for (const glm::vec2& p : FAR_OUTLINE) ring.push_back(p);
  ring.push_back({0.0f, 0.17f});
  for (auto it = std::rbegin(FAR_OUTLINE); it != std::rend(FAR_OUTLINE); ++it) ring.push_back({-it->x, it->y});
  std::reverse(ring.begin(), ring.end());
  std::vector<OutlinePoint> outline;
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 before = glm::normalize(ring[i] - ring[(i + n - 1) % n]);
    const glm::vec2 after = glm::normalize(ring[(i + 1) % n] - ring[i]);
    // Counter-clockwise, outwards is to the right of the way round.
    const glm::vec2 out = glm::vec2(before.y, -before.x) + glm::vec2(after.y, -after.x);
    outline.push_back({ring[i], glm::length(out) > 1e-6f ? glm::normalize(out) : glm::vec2(0, 1)});
  }
  return outline;
}
}  // namespace

namespace {
// The feet a shade darker than the head: a touch of grounding that reads even when small.
glm::vec4 BodyPaint(const glm::vec3& p, const glm::vec3&) {
  const float t = std::clamp(p.y / 0.45f, 0.0f, 1.0f);
  return PaintTint(0.0f, 0.0f, 0.0f, 0.8f + 0.2f * t);
}

// The card: the far outline as a fan about a middle point, in the z = 0 plane facing +z. The
// middle faces straight out and the rim leans out further than the slab's walls do, so the
// light falls off close to the outline as it does round the slab; the far figure's eyes and smile lie a hair
// in front of it (behind it, hidden, when the card is turned round for a figure seen from behind).
// How far the card's rim leans out (the tangent of its angle to the front): nearly side-on, so
// the dark silhouette edge the slab's walls give shows along the outline.
constexpr float RIM_LEAN = 4.0f;

MeshData Card() {
  MeshData mesh;
  mesh.name = "meeple-card";
  MeshBuilder b(mesh);
  const std::vector<OutlinePoint> outline = FarOutline();
  const glm::vec3 middle{0.0f, 0.4f, 0.0f}, out{0.0f, 0.0f, 1.0f};
  const auto centre = b.Vertex(middle, out, BodyPaint(middle, out));
  Fan(b, centre, outline.size(), [&](std::size_t i) {
    const glm::vec3 p{outline[i].position, 0.0f};
    const glm::vec3 n = glm::normalize(glm::vec3(outline[i].normal * RIM_LEAN, 1.0f));
    return b.Vertex(p, n, BodyPaint(p, n));
  });
  {
    const glm::vec4 ink = PaintFixed(0.13f, 0.09f, 0.12f);
    // A small convex mark, fanned from its first corner.
    auto mark = [&](const std::vector<glm::vec2>& ring) {
      const auto corner = b.Vertex({ring[0], 0.004f}, out, ink);
      Fan(b, corner, ring.size() - 1, [&](std::size_t i) { return b.Vertex({ring[i + 1], 0.004f}, out, ink); }, false);
    };
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec2 eye{side * 0.06f, HEAD_Y + 0.035f};
      mark({eye + glm::vec2(0, -0.037f), eye + glm::vec2(0.027f, 0), eye + glm::vec2(0, 0.037f), eye + glm::vec2(-0.027f, 0)});
    }
    // The smile: a band bent down in the middle.
    const glm::vec2 c{0.0f, HEAD_Y + 0.005f};
    auto at = [&](float degrees, float r) {
      const float a = glm::radians(degrees);
      return c + glm::vec2(std::cos(a), std::sin(a)) * r;
    };
    mark({at(205, 0.062f), at(205, 0.074f), at(270, 0.083f), at(270, 0.053f)});
    mark({at(270, 0.053f), at(270, 0.083f), at(335, 0.074f), at(335, 0.062f)});
  }
  mesh.ComputeBounds();
  return mesh;
}
}  // namespace

std::vector<OutlinePoint> WalkMeepleBodyOutline(bool small) {
  return TraceSymmetricOutline(MeepleOutline, 0.8f, small ? 0.02f : 0.009f);
}

MeshData BuildMeepleMesh(MeepleDetail detail) {
  if (detail == MeepleDetail::CARD) return Card();
  const bool small = detail != MeepleDetail::FULL, far = detail == MeepleDetail::FAR;
  MeshData mesh;
  mesh.name = far ? "meeple-far" : small ? "meeple-small" : "meeple";
  MeshBuilder b(mesh);
  const SurfacePaint body = BodyPaint;
  if (far) {
    // A few dozen pixels tall the rounded edge is a pixel or two: a plain slab of the outline.
    ExtrudeSlab(b, FarOutline(), SHAPE.halfDepth, body);
  } else {
    ExtrudeOutline(b, MeepleBodyOutline(small), small ? SMALL_SHAPE : SHAPE, body);
  }
  const glm::vec4 ink = PaintFixed(0.13f, 0.09f, 0.12f);
  const glm::vec4 shine = PaintFixed(1.0f, 1.0f, 1.0f);
  const glm::vec4 blush = PaintTint(1.0f, 0.45f, 0.5f, 0.45f);
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 eye{side * 0.06f, HEAD_Y + 0.035f};
    Ellipse(b, eye, {0.027f, 0.037f}, far ? 4 : small ? 6 : 10, ink);
    if (small) continue;
    Ellipse(b, eye + glm::vec2(0.009f, 0.014f), {0.009f, 0.009f}, 6, shine, 0.007f);
    Ellipse(b, {side * 0.105f, HEAD_Y - 0.035f}, {0.026f, 0.019f}, 8, blush, 0.003f);
  }
  Smile(b, ink, far ? 2 : small ? 4 : 8);
  mesh.ComputeBounds();
  return mesh;
}
