// Surface nets: cells with a sign change get a vertex, grid edges with a sign change get a quad
// joining the four cells around them.
#include "platform/render/SdfMesher.h"

#include <algorithm>
#include <cmath>
#include <vector>

glm::vec3 SdfNormal(const SignedDistance& sdf, const glm::vec3& p, float eps) {
  const glm::vec3 g{sdf(p + glm::vec3(eps, 0, 0)) - sdf(p - glm::vec3(eps, 0, 0)),
                    sdf(p + glm::vec3(0, eps, 0)) - sdf(p - glm::vec3(0, eps, 0)),
                    sdf(p + glm::vec3(0, 0, eps)) - sdf(p - glm::vec3(0, 0, eps))};
  const float len = glm::length(g);
  return len > 1e-12f ? g / len : glm::vec3(0, 1, 0);
}

void MeshSignedDistance(MeshData& mesh, const SignedDistance& sdf, const glm::vec3& boundsMin,
                        const glm::vec3& boundsMax, const glm::vec3& cell, const SurfacePaint& paint) {
  const glm::ivec3 n = glm::max(glm::ivec3(glm::ceil((boundsMax - boundsMin) / cell)), glm::ivec3(1));
  const glm::ivec3 p = n + 1;  // grid points per axis
  auto pointIndex = [&](int i, int j, int k) { return (static_cast<std::size_t>(k) * p.y + j) * p.x + i; };
  auto cellIndex = [&](int i, int j, int k) { return (static_cast<std::size_t>(k) * n.y + j) * n.x + i; };
  auto pointAt = [&](int i, int j, int k) { return boundsMin + glm::vec3(i, j, k) * cell; };

  std::vector<float> values(static_cast<std::size_t>(p.x) * p.y * p.z);
  for (int k = 0; k < p.z; ++k)
    for (int j = 0; j < p.y; ++j)
      for (int i = 0; i < p.x; ++i) values[pointIndex(i, j, k)] = sdf(pointAt(i, j, k));

  MeshBuilder builder(mesh);
  std::vector<std::int64_t> cellVertex(static_cast<std::size_t>(n.x) * n.y * n.z, -1);
  static const int EDGES[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                   {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  const float step = std::min({cell.x, cell.y, cell.z});
  for (int k = 0; k < n.z; ++k)
    for (int j = 0; j < n.y; ++j)
      for (int i = 0; i < n.x; ++i) {
        float d[8];
        glm::vec3 corner[8];
        int inside = 0;
        for (int c = 0; c < 8; ++c) {
          const int ci = i + (c & 1), cj = j + ((c >> 1) & 1), ck = k + ((c >> 2) & 1);
          d[c] = values[pointIndex(ci, cj, ck)];
          corner[c] = pointAt(ci, cj, ck);
          inside += d[c] < 0 ? 1 : 0;
        }
        if (inside == 0 || inside == 8) continue;
        glm::vec3 sum(0.0f);
        int crossings = 0;
        for (const auto& e : EDGES) {
          const float a = d[e[0]], b = d[e[1]];
          if ((a < 0) == (b < 0)) continue;
          const float t = a / (a - b);
          sum += glm::mix(corner[e[0]], corner[e[1]], t);
          ++crossings;
        }
        glm::vec3 v = sum / static_cast<float>(crossings);
        // Pull the vertex onto the surface along the gradient, staying near its cell, so that a
        // coarse grid still gives the exact silhouette.
        const glm::vec3 cellMin = corner[0] - cell * 0.5f, cellMax = corner[7] + cell * 0.5f;
        for (int it = 0; it < 4; ++it) {
          const float dv = sdf(v);
          if (std::abs(dv) < 1e-5f) break;
          v = glm::clamp(v - SdfNormal(sdf, v, step * 0.05f) * dv, cellMin, cellMax);
        }
        const glm::vec3 normal = SdfNormal(sdf, v, step * 0.05f);
        cellVertex[cellIndex(i, j, k)] = builder.Vertex(v, normal, paint(v, normal));
      }

  auto vertexOf = [&](int i, int j, int k) -> std::int64_t {
    if (i < 0 || j < 0 || k < 0 || i >= n.x || j >= n.y || k >= n.z) return -1;
    return cellVertex[cellIndex(i, j, k)];
  };
  // A quad around a grid edge; the shorter diagonal splits it, which keeps thin parts smooth.
  auto emit = [&](std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t e, bool flip) {
    if (a < 0 || b < 0 || c < 0 || e < 0) return;
    if (flip) std::swap(b, e);
    const auto& vs = mesh.vertices;
    const float d1 = glm::distance(vs[a].position, vs[c].position);
    const float d2 = glm::distance(vs[b].position, vs[e].position);
    const auto A = static_cast<std::uint32_t>(a), B = static_cast<std::uint32_t>(b);
    const auto C = static_cast<std::uint32_t>(c), E = static_cast<std::uint32_t>(e);
    if (d1 <= d2) {
      builder.Triangle(A, B, C);
      builder.Triangle(A, C, E);
    } else {
      builder.Triangle(A, B, E);
      builder.Triangle(B, C, E);
    }
  };
  for (int k = 0; k < p.z; ++k)
    for (int j = 0; j < p.y; ++j)
      for (int i = 0; i < p.x; ++i) {
        const bool in0 = values[pointIndex(i, j, k)] < 0;
        // Edge along x: the cells around it span y and z (y then z turns about +x).
        if (i + 1 < p.x && in0 != (values[pointIndex(i + 1, j, k)] < 0))
          emit(vertexOf(i, j - 1, k - 1), vertexOf(i, j, k - 1), vertexOf(i, j, k), vertexOf(i, j - 1, k), !in0);
        // Edge along y: z then x turns about +y.
        if (j + 1 < p.y && in0 != (values[pointIndex(i, j + 1, k)] < 0))
          emit(vertexOf(i - 1, j, k - 1), vertexOf(i - 1, j, k), vertexOf(i, j, k), vertexOf(i, j, k - 1), !in0);
        // Edge along z: x then y turns about +z.
        if (k + 1 < p.z && in0 != (values[pointIndex(i, j, k + 1)] < 0))
          emit(vertexOf(i - 1, j - 1, k), vertexOf(i, j - 1, k), vertexOf(i, j, k), vertexOf(i - 1, j, k), !in0);
      }
}
