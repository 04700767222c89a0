// The mesh builder and its primitives.
#include "platform/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

// Seeds both corners from the first vertex rather than from zero, so a mesh that lies away from
// the origin does not get a box stretched to reach it. An empty mesh gets a zero-size box at the
// origin. The builder methods here do not touch the bounds, so call this after the last vertex is
// added.
void MeshData::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = glm::vec3(0.0f);
    return;
  }
  boundsMin = boundsMax = vertices[0].position;
  for (const auto& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

// The returned index is the vertex's place in the whole mesh, not in the current shape, so it can
// go straight into Triangle or Quad.
std::uint32_t MeshBuilder::Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec4& paint) {
  _mesh.vertices.push_back({p, n, paint});
  return static_cast<std::uint32_t>(_mesh.vertices.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
}

// The corners must go round the edge in order; both triangles share the a-c diagonal and keep the
// winding of a, b, c, d.
void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void MeshBuilder::Append(const MeshData& other, const glm::mat4& transform) {
  const auto base = static_cast<std::uint32_t>(_mesh.vertices.size());
  // The inverse transpose keeps normals perpendicular to the surface when the scale is uneven:
  // stretched by 2 along x, a normal along (1, 1, 0) becomes one along (0.5, 1, 0). The transform
  // must therefore be invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const auto& v : other.vertices)
    _mesh.vertices.push_back(
        {glm::vec3(transform * glm::vec4(v.position, 1.0f)), glm::normalize(normalMatrix * v.normal), v.color});
  // A mirroring transform turns the winding inside out; flip it back.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    if (mirrored)
      Triangle(base + other.indices[i], base + other.indices[i + 2], base + other.indices[i + 1]);
    else
      Triangle(base + other.indices[i], base + other.indices[i + 1], base + other.indices[i + 2]);
  }
}

void MeshBuilder::Append(const MeshData& other, const glm::mat4& transform, const glm::vec4& paint) {
  // Noted before appending, so only the newly copied vertices are repainted.
  const std::size_t first = _mesh.vertices.size();
  Append(other, transform);
  for (std::size_t i = first; i < _mesh.vertices.size(); ++i) _mesh.vertices[i].color = paint;
}

void MeshBuilder::AddBackFaces(std::size_t firstIndex) {
  // The end is fixed before the loop because Triangle grows the same index list; otherwise the new
  // back faces would be given back faces in turn.
  const std::size_t end = _mesh.indices.size();
  for (std::size_t i = firstIndex; i + 2 < end; i += 3) {
    // Copies, not references: Vertex appends to this same vector and may move its storage.
    const MeshVertex a = _mesh.vertices[_mesh.indices[i]];
    const MeshVertex b = _mesh.vertices[_mesh.indices[i + 1]];
    const MeshVertex c = _mesh.vertices[_mesh.indices[i + 2]];
    const auto ia = Vertex(a.position, -a.normal, a.color);
    const auto ib = Vertex(b.position, -b.normal, b.color);
    const auto ic = Vertex(c.position, -c.normal, c.color);
    // Swapping two corners turns the triangle to face the other way, matching the negated normals.
    Triangle(ia, ic, ib);
  }
}

namespace {
// Grid coordinates along one axis of a rounded box: the flat middle in one step, and each
// rounded end in steps of equal angle (the far face supplies the other half of every edge arc).
std::vector<float> RoundedAxis(float half, float radius, int segments) {
  std::vector<float> out;
  const float flat = half - radius;
  if (radius <= 0.0f) return {-half, half};
  // Once RoundedBox normalizes the offset, a coordinate radius * tan(angle) lands at exactly that
  // angle on the arc, hence the even steps. With half 1, radius 0.5 and 2 segments the axis is -1,
  // -0.707, -0.5, 0.5, 0.707, 1; tan(45°) = 1 makes the ends meet the box's full size.
  for (int s = segments; s >= 1; --s) out.push_back(-(flat + radius * std::tan(s * glm::quarter_pi<float>() / segments)));
  out.push_back(-flat);
  // When the radius takes up the whole half size, the two middle coordinates coincide, and a
  // second one would add a strip of no width.
  if (flat > 1e-6f) out.push_back(flat);
  for (int s = 1; s <= segments; ++s) out.push_back(flat + radius * std::tan(s * glm::quarter_pi<float>() / segments));
  return out;
}
}  // namespace

void MeshBuilder::RoundedBox(const glm::vec3& half, float radius, const glm::vec4& paint, int roundSegments) {
  RoundedBox(half, glm::vec3(radius), paint, roundSegments);
}

void MeshBuilder::RoundedBox(const glm::vec3& half, const glm::vec3& radiusIn, const glm::vec4& paint,
                             int roundSegments) {
  // A radius larger than the half size would make the flat core negative, so each axis is limited
  // separately.
  const glm::vec3 radius = glm::clamp(radiusIn, glm::vec3(0.0f), half);
  const glm::vec3 flat = half - radius;
  const std::vector<float> coords[3] = {RoundedAxis(half.x, radius.x, roundSegments),
                                        RoundedAxis(half.y, radius.y, roundSegments),
                                        RoundedAxis(half.z, radius.z, roundSegments)};
  // For each face: its axis, its side, and the two in-face axes in counter-clockwise order.
  struct Face {
    int a, b, c;
    float sign;
  };
  // In each row the cross product of axes b and c points along a times the sign, which makes the
  // quads below wind counter-clockwise seen from outside.
  const Face faces[6] = {{0, 1, 2, 1}, {0, 2, 1, -1}, {1, 2, 0, 1}, {1, 0, 2, -1}, {2, 0, 1, 1}, {2, 1, 0, -1}};
  const glm::vec3 safe = glm::max(radius, glm::vec3(1e-6f));
  for (const Face& f : faces) {
    const auto& cb = coords[f.b];
    const auto& cc = coords[f.c];
    // Each face has its own vertices, even along the edges it shares with its neighbours, so a box
    // with zero radii keeps a separate normal per face and sharp edges.
    const auto base = static_cast<std::uint32_t>(_mesh.vertices.size());
    for (float vc : cc)
      for (float vb : cb) {
        glm::vec3 p;
        p[f.a] = f.sign * half[f.a];
        p[f.b] = vb;
        p[f.c] = vc;
        // Onto the rounded edge: the offset from the flat core, measured in radii, becomes a
        // direction on the unit sphere, then is stretched back by the radii (an ellipse).
        const glm::vec3 inner = glm::clamp(p, -flat, flat);
        glm::vec3 q = (p - inner) / safe;
        // An axis without rounding has no offset to measure, so the face's own axis takes its
        // outward sign and the others zero. With all radii zero this leaves the plain face normal
        // instead of a zero vector that cannot be normalized.
        for (int k = 0; k < 3; ++k)
          if (radius[k] <= 0.0f) q[k] = k == f.a ? f.sign : 0.0f;
        const glm::vec3 onSphere = glm::normalize(q);
        // The position multiplies by the radii but the normal divides by them, as on an ellipsoid:
        // with radii 0.2 and 0.1, the point at 45° has a normal leaning towards the axis of the
        // smaller radius.
        Vertex(inner + radius * onSphere, glm::normalize(onSphere / safe), paint);
      }
    const auto w = static_cast<std::uint32_t>(cb.size());
    for (std::uint32_t j = 0; j + 1 < cc.size(); ++j)
      for (std::uint32_t i = 0; i + 1 < w; ++i)
        Quad(base + j * w + i, base + j * w + i + 1, base + (j + 1) * w + i + 1, base + (j + 1) * w + i);
  }
}

void MeshBuilder::Sphere(float radius, int slices, int stacks, const glm::vec4& paint) {
  const auto base = static_cast<std::uint32_t>(_mesh.vertices.size());
  for (int j = 0; j <= stacks; ++j) {
    const float v = glm::pi<float>() * j / stacks;
    // The last column repeats the first one's positions, so the quads close the ring without
    // wrapping indices.
    for (int i = 0; i <= slices; ++i) {
      const float u = glm::two_pi<float>() * i / slices;
      const glm::vec3 n{std::sin(v) * std::sin(u), std::cos(v), std::sin(v) * std::cos(u)};
      Vertex(n * radius, n, paint);
    }
  }
  const auto w = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(stacks); ++j)
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
      const auto a = base + j * w + i, b = a + 1, c = a + w + 1, d = a + w;
      // At the poles a whole row shares one point, so one triangle of each quad would have no area
      // and is left out; 8 slices and 4 stacks give 48 triangles.
      if (j > 0) Triangle(a, d, b);
      if (j + 1 < static_cast<std::uint32_t>(stacks)) Triangle(b, d, c);
    }
}

void MeshBuilder::Cylinder(float radius, float y0, float y1, int slices, const glm::vec4& paint, bool caps) {
  const auto base = static_cast<std::uint32_t>(_mesh.vertices.size());
  for (int i = 0; i <= slices; ++i) {
    const float u = glm::two_pi<float>() * i / slices;
    const glm::vec3 n{std::sin(u), 0.0f, std::cos(u)};
    Vertex({n.x * radius, y0, n.z * radius}, n, paint);
    Vertex({n.x * radius, y1, n.z * radius}, n, paint);
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
    // Vertices alternate bottom and top, so a is the bottom one of this step and a + 1 the top
    // one. The side faces outward when y0 is below y1.
    const auto a = base + 2 * i;
    Quad(a, a + 2, a + 3, a + 1);
  }
  if (!caps) return;
  for (int side = 0; side < 2; ++side) {
    const float y = side ? y1 : y0;
    const glm::vec3 n{0.0f, side ? 1.0f : -1.0f, 0.0f};
    // The caps need their own rim vertices, since their normals point along y while the side's
    // point outward.
    const auto centre = Vertex({0.0f, y, 0.0f}, n, paint);
    for (int i = 0; i <= slices; ++i) {
      const float u = glm::two_pi<float>() * i / slices;
      Vertex({std::sin(u) * radius, y, std::cos(u) * radius}, n, paint);
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
      // The rim runs counter-clockwise seen from above, so the bottom cap swaps two corners to
      // face down.
      if (side)
        Triangle(centre, centre + 1 + i, centre + 2 + i);
      else
        Triangle(centre, centre + 2 + i, centre + 1 + i);
    }
  }
}

void MeshBuilder::Disc(const glm::vec3& centre, const glm::vec3& normal, float radiusX, float radiusY, int slices,
                       const glm::vec4& paint) {
  const glm::vec3 n = glm::normalize(normal);
  glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), n);
  // A normal along y leaves the cross product near zero, so the x axis stands in. Otherwise
  // `right` is horizontal, and radiusX measures the disc's horizontal extent.
  right = glm::length(right) < 1e-4f ? glm::vec3(1, 0, 0) : glm::normalize(right);
  const glm::vec3 up = glm::cross(n, right);
  const auto c = Vertex(centre, n, paint);
  for (int i = 0; i <= slices; ++i) {
    const float u = glm::two_pi<float>() * i / slices;
    Vertex(centre + right * (std::cos(u) * radiusX) + up * (std::sin(u) * radiusY), n, paint);
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) Triangle(c, c + 1 + i, c + 2 + i);
}

void MeshBuilder::Lathe(const std::vector<ProfilePoint>& profile, int slices) {
  const std::size_t count = profile.size();
  if (count < 2) return;
  // The profile's normal at each point, from its nearest distinct neighbours; a profile that
  // runs from top to bottom on the outside has its normal pointing away from the axis.
  std::vector<glm::vec2> normals(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Stepping past coincident points gives both copies of a repeated point the same normal, so a
    // repeat with another paint makes a sharp colour change without a crease in the shading.
    std::size_t a = i, b = i;
    while (a > 0 && glm::distance(profile[a].rh, profile[i].rh) < 1e-6f) --a;
    while (b + 1 < count && glm::distance(profile[b].rh, profile[i].rh) < 1e-6f) ++b;
    glm::vec2 t = profile[b].rh - profile[a].rh;
    if (glm::length(t) < 1e-9f) t = {0.0f, -1.0f};
    t = glm::normalize(t);
    // The tangent turned a quarter: straight down, (0, -1), gives (1, 0), away from the axis. A
    // profile listed from bottom to top would face inward.
    normals[i] = {-t.y, t.x};
  }
  const auto base = static_cast<std::uint32_t>(_mesh.vertices.size());
  for (std::size_t i = 0; i < count; ++i)
    for (int s = 0; s <= slices; ++s) {
      const float u = glm::two_pi<float>() * s / slices;
      const glm::vec3 dir{std::sin(u), 0.0f, std::cos(u)};
      const glm::vec3 p = dir * profile[i].rh.x + glm::vec3(0, profile[i].rh.y, 0);
      const glm::vec3 n = glm::normalize(dir * normals[i].x + glm::vec3(0, normals[i].y, 0));
      Vertex(p, n, profile[i].paint);
    }
  const auto w = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t i = 0; i + 1 < count; ++i) {
    // Repeated points would only give a band of no height.
    if (glm::distance(profile[i].rh, profile[i + 1].rh) < 1e-6f) continue;
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
      const auto a = base + i * w + s, b = a + 1, c = a + w + 1, d = a + w;
      Quad(a, d, c, b);
    }
  }
}
