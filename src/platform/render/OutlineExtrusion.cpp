// Tracing, thinning and extruding an outline.
#include "platform/render/OutlineExtrusion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>

namespace {
glm::vec2 Gradient(const Outline2D& f, glm::vec2 p) {
  constexpr float E = 1e-4f;
  const glm::vec2 g{f(p + glm::vec2(E, 0)) - f(p - glm::vec2(E, 0)), f(p + glm::vec2(0, E)) - f(p - glm::vec2(0, E))};
  const float len = glm::length(g);
  return len > 1e-12f ? g / len : glm::vec2(0, 1);
}

glm::vec2 Project(const Outline2D& f, glm::vec2 p) {
  for (int i = 0; i < 6; ++i) {
    const float d = f(p);
    if (std::abs(d) < 1e-6f) break;
    p -= Gradient(f, p) * d;
  }
  return p;
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + ab * t);
}

// Douglas-Peucker: marks the points of dense[first..last] that keep the line within tolerance.
void Thin(const std::vector<glm::vec2>& dense, std::size_t first, std::size_t last, float tolerance,
          std::vector<std::uint8_t>& keep) {
  if (last <= first + 1) return;
  float worst = 0;
  std::size_t at = first;
  for (std::size_t i = first + 1; i < last; ++i) {
    const float d = DistanceToSegment(dense[i], dense[first], dense[last]);
    if (d > worst) {
      worst = d;
      at = i;
    }
  }
  if (worst <= tolerance) return;
  keep[at] = true;
  Thin(dense, first, at, tolerance, keep);
  Thin(dense, at, last, tolerance, keep);
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross(b - a, p - a) > 1e-9f && Cross(c - b, p - b) > 1e-9f && Cross(a - c, p - c) > 1e-9f;
}

// Ear clipping of a simple counter-clockwise polygon; returns index triples.
std::vector<std::uint32_t> Triangulate(const std::vector<glm::vec2>& poly) {
  std::vector<std::uint32_t> out, left(poly.size());
  for (std::uint32_t i = 0; i < poly.size(); ++i) left[i] = i;
  while (left.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
      const std::uint32_t a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
      if (Cross(poly[b] - poly[a], poly[c] - poly[b]) <= 1e-9f) continue;
      bool empty = true;
      for (std::uint32_t k : left)
        if (k != a && k != b && k != c && poly[k] != poly[a] && poly[k] != poly[b] && poly[k] != poly[c] &&
            InTriangle(poly[k], poly[a], poly[b], poly[c])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // A polygon that is not quite simple (a pinched corner) still gets covered: fan the rest.
    if (!clipped) {
      for (std::size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
      return out;
    }
  }
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

// The dense walk along the outline's right half: the costly part of a trace.
std::vector<glm::vec2> WalkSymmetricOutline(const Outline2D& outline, float top) {
  // The start: where the outline crosses the y axis at the top.
  float hi = top + 0.2f, lo = hi;
  while (outline({0.0f, lo}) > 0.0f && lo > top - 1.0f) lo -= 0.005f;
  for (int i = 0; i < 40; ++i) {
    const float mid = 0.5f * (hi + lo);
    (outline({0.0f, mid}) > 0.0f ? hi : lo) = mid;
  }
  // Walk clockwise (to +x first) in small steps, back onto the line after each, until the walk
  // comes back to the axis.
  constexpr float STEP = 0.002f;
  std::vector<glm::vec2> dense{{0.0f, 0.5f * (hi + lo)}};
  for (int guard = 0; guard < 20000; ++guard) {
    const glm::vec2 p = dense.back();
    const glm::vec2 g = Gradient(outline, p);
    glm::vec2 next = Project(outline, p + glm::vec2(g.y, -g.x) * STEP);
    if (next.x < 0.0f && dense.size() > 10) {
      const float t = p.x / (p.x - next.x);
      dense.push_back(Project(outline, glm::vec2(0.0f, p.y + (next.y - p.y) * t)));
      dense.back().x = 0.0f;
      break;
    }
    dense.push_back(next);
  }
  return dense;
}

// The walk thinned to `tolerance`, its sharp corners kept and split.
std::vector<OutlinePoint> ThinSymmetricOutline(const Outline2D& outline, const std::vector<glm::vec2>& dense,
                                               float tolerance) {
  if (dense.empty()) return {};
  // Corners: where the walk turns sharply between two steps. They are kept, and split.
  std::vector<std::uint8_t> keep(dense.size(), false), corner(dense.size(), false);
  keep.front() = keep.back() = true;
  for (std::size_t i = 1; i + 1 < dense.size(); ++i) {
    const glm::vec2 a = dense[i] - dense[i - 1], b = dense[i + 1] - dense[i];
    if (glm::length(a) > 1e-7f && glm::length(b) > 1e-7f &&
        glm::dot(glm::normalize(a), glm::normalize(b)) < std::cos(glm::radians(35.0f)))
      keep[i] = corner[i] = true;
  }
  std::size_t from = 0;
  for (std::size_t i = 1; i < dense.size(); ++i)
    if (keep[i]) {
      Thin(dense, from, i, tolerance, keep);
      from = i;
    }
  std::vector<glm::vec2> half;
  std::vector<std::uint8_t> halfCorner;
  for (std::size_t i = 0; i < dense.size(); ++i)
    if (keep[i]) {
      half.push_back(dense[i]);
      halfCorner.push_back(corner[i]);
    }
  // Normals: the outline's own gradient, except at corners, which get one point per side.
  std::vector<OutlinePoint> right;
  for (std::size_t i = 0; i < half.size(); ++i) {
    if (!halfCorner[i] || i == 0 || i + 1 == half.size()) {
      glm::vec2 n = Gradient(outline, half[i]);
      if (i == 0) n = {0, 1};
      if (i + 1 == half.size()) n = {0, -1};
      right.push_back({half[i], n});
      continue;
    }
    auto sideNormal = [](glm::vec2 a, glm::vec2 b) {
      const glm::vec2 d = glm::normalize(b - a);
      return glm::vec2(-d.y, d.x);  // walking clockwise, outwards is to the left
    };
    right.push_back({half[i], sideNormal(half[i - 1], half[i])});
    right.push_back({half[i], sideNormal(half[i], half[i + 1])});
  }
  // The whole outline, clockwise: the right half, then its mirror back up the left. Reversed at
  // the end to counter-clockwise.
  std::vector<OutlinePoint> all = right;
  for (std::size_t i = right.size() - 1; i-- > 1;)
    all.push_back({{-right[i].position.x, right[i].position.y}, {-right[i].normal.x, right[i].normal.y}});
  std::reverse(all.begin(), all.end());
  return all;
}
}  // namespace

std::vector<OutlinePoint> TraceSymmetricOutline(const Outline2D& outline, float top, float tolerance) {
  return ThinSymmetricOutline(outline, WalkSymmetricOutline(outline, top), tolerance);
}

void ExtrudeOutline(MeshBuilder& b, const std::vector<OutlinePoint>& outline, const ExtrusionShape& shape,
                    const SurfacePaint& paint) {
  const std::size_t n = outline.size();
  if (n < 3) return;
  // Rings from the front face round the edge to the back face; the middle ring is shared.
  struct Ring {
    float angle, side;
  };
  std::vector<Ring> rings;
  for (float a : shape.ringAngles) rings.push_back({glm::radians(a), 1.0f});
  for (auto it = shape.ringAngles.rbegin(); it != shape.ringAngles.rend(); ++it)
    if (*it < 89.999f) rings.push_back({glm::radians(*it), -1.0f});
  // How each point moves in from the outline: along its normal, or at a corner (two points at
  // one place) along the mitre of both sides, so both land on the same inner corner.
  std::vector<glm::vec2> inward(n);
  for (std::size_t i = 0; i < n; ++i) {
    inward[i] = outline[i].normal;
    for (std::size_t j : {(i + 1) % n, (i + n - 1) % n})
      if (outline[j].position == outline[i].position) {
        const glm::vec2 a = outline[i].normal, c = outline[j].normal;
        inward[i] = (a + c) / std::max(1.0f + glm::dot(a, c), 0.2f);
      }
  }
  std::vector<std::uint32_t> first;
  for (const Ring& r : rings) {
    first.push_back(0);
    const float s = std::sin(r.angle), c = std::cos(r.angle);
    for (std::size_t i = 0; i < n; ++i) {
      const OutlinePoint& o = outline[i];
      const glm::vec2 xy = o.position - inward[i] * (shape.edge * (1.0f - s));
      const glm::vec3 p{xy, r.side * shape.halfDepth * c};
      const glm::vec3 normal =
          glm::normalize(glm::vec3(o.normal * (s / shape.edge), r.side * c / shape.halfDepth));
      const auto v = b.Vertex(p, normal, paint(p, normal));
      if (i == 0) first.back() = v;
    }
  }
  for (std::size_t k = 0; k + 1 < rings.size(); ++k)
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      if (outline[i].position == outline[j].position) continue;  // the two sides of a corner
      const auto a = first[k] + static_cast<std::uint32_t>(i), bb = first[k] + static_cast<std::uint32_t>(j);
      const auto c = first[k + 1] + static_cast<std::uint32_t>(j), d = first[k + 1] + static_cast<std::uint32_t>(i);
      b.Quad(a, d, c, bb);
    }
  // The flat faces, from the front ring's points.
  std::vector<glm::vec2> poly(n);
  for (std::size_t i = 0; i < n; ++i) poly[i] = outline[i].position - inward[i] * shape.edge;
  const auto tris = Triangulate(poly);
  const std::uint32_t front = first.front(), back = first.back();
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    b.Triangle(front + tris[t], front + tris[t + 1], front + tris[t + 2]);
    b.Triangle(back + tris[t], back + tris[t + 2], back + tris[t + 1]);
  }
}

void ExtrudeSlab(MeshBuilder& b, const std::vector<OutlinePoint>& outline, float halfDepth, const SurfacePaint& paint) {
  const std::size_t n = outline.size();
  if (n < 3) return;
  auto vertex = [&](const glm::vec2& xy, float z, const glm::vec3& normal) {
    const glm::vec3 p{xy, z};
    return b.Vertex(p, normal, paint(p, normal));
  };
  std::vector<glm::vec2> poly(n);
  std::uint32_t front = 0, back = 0, sideFront = 0, sideBack = 0;
  for (std::size_t i = 0; i < n; ++i) {
    poly[i] = outline[i].position;
    const auto v = vertex(poly[i], halfDepth, {0, 0, 1});
    if (i == 0) front = v;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const auto v = vertex(poly[i], -halfDepth, {0, 0, -1});
    if (i == 0) back = v;
  }
  // The walls' normals lean towards the face they meet, half way: lit as a rounded edge is, not
  // as a dark band round the figure.
  for (float side : {1.0f, -1.0f})
    for (std::size_t i = 0; i < n; ++i) {
      const auto v = vertex(poly[i], side * halfDepth, glm::normalize(glm::vec3(outline[i].normal, side)));
      if (i == 0) (side > 0 ? sideFront : sideBack) = v;
    }
  for (std::size_t i = 0; i < n; ++i) {
    const auto j = static_cast<std::uint32_t>((i + 1) % n), k = static_cast<std::uint32_t>(i);
    b.Quad(sideFront + k, sideBack + k, sideBack + j, sideFront + j);
  }
  const auto tris = Triangulate(poly);
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    b.Triangle(front + tris[t], front + tris[t + 1], front + tris[t + 2]);
    b.Triangle(back + tris[t], back + tris[t + 2], back + tris[t + 1]);
  }
}

void FrontSurface(const Outline2D& outline, const ExtrusionShape& shape, glm::vec2 xy, glm::vec3& point,
                  glm::vec3& normal) {
  const float inside = -outline(xy);
  if (inside >= shape.edge) {
    point = {xy, shape.halfDepth};
    normal = {0, 0, 1};
    return;
  }
  const float s = std::clamp(1.0f - inside / shape.edge, 0.0f, 1.0f);
  const float c = std::sqrt(1.0f - s * s);
  point = {xy, shape.halfDepth * c};
  normal = glm::normalize(glm::vec3(Gradient(outline, xy) * (s / shape.edge), c / shape.halfDepth));
}
