// Geometry made in code, on the CPU: vertices with a normal and a paint colour, triangles, and a
// small builder. The renderer uploads these once; tests inspect them headless.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/Callback.h"

// `color.rgb` is the vertex's own colour and `color.a` how much of the material colour replaces
// it: 1 paints the vertex in the material colour (a figure's body), 0 keeps its own colour (the
// dark eyes of a face), in between tints it.
struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

struct MeshData {
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // counter-clockwise triangles face outwards
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};

  std::size_t TriangleCount() const { return indices.size() / 3; }
  void ComputeBounds();
};

// Paint chosen per surface point (position, normal) by the shape builders.
using SurfacePaint = Callback<glm::vec4(const glm::vec3& position, const glm::vec3& normal)>;

// Paint shorthands for MeshVertex::color.
constexpr glm::vec4 PAINT_MATERIAL{1.0f, 1.0f, 1.0f, 1.0f};
inline glm::vec4 PaintFixed(float r, float g, float b) { return {r, g, b, 0.0f}; }
// Mixes the material colour with a fixed colour: `share` of the material.
inline glm::vec4 PaintTint(float r, float g, float b, float share) { return {r, g, b, share}; }

class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& mesh) : _mesh(mesh) {}

  std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec4& paint);
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  // Appends another mesh moved by `transform` (normals follow), optionally repainted.
  void Append(const MeshData& other, const glm::mat4& transform);
  void Append(const MeshData& other, const glm::mat4& transform, const glm::vec4& paint);
  // Adds the reverse side of every triangle from `firstIndex` on (thin sheets seen from both sides).
  void AddBackFaces(std::size_t firstIndex = 0);

  // Primitives, centred on the origin unless said otherwise.
  // A box of half extents `half` whose edges are rounded with `radius` (0 gives sharp edges).
  void RoundedBox(const glm::vec3& half, float radius, const glm::vec4& paint, int roundSegments = 3);
  // The same with a rounding of its own along each axis (elliptical edges): a part made to be
  // stretched by a known scale stays round once stretched.
  void RoundedBox(const glm::vec3& half, const glm::vec3& radius, const glm::vec4& paint, int roundSegments = 3);
  // A UV sphere.
  void Sphere(float radius, int slices, int stacks, const glm::vec4& paint);
  // An upright cylinder from y0 to y1, with caps.
  void Cylinder(float radius, float y0, float y1, int slices, const glm::vec4& paint, bool caps = true);
  // A flat ellipse around `centre` facing `normal` (eyes, cheeks); radiusX runs along the
  // horizontal tangent, radiusY along the one nearest to world up.
  void Disc(const glm::vec3& centre, const glm::vec3& normal, float radiusX, float radiusY, int slices,
            const glm::vec4& paint);

  // A solid of revolution about the y axis: `profile` runs (radius, height) from one end to the
  // other, each point with its paint; a point repeated with another paint gives a crisp stripe.
  struct ProfilePoint {
    glm::vec2 rh;
    glm::vec4 paint;
  };
  void Lathe(const std::vector<ProfilePoint>& profile, int slices);

 private:
  MeshData& _mesh;
};
