// A model's vertex as the GPU takes it (colour in bytes), shared by the instanced models and the
// plain batches written out on the CPU.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/MeshData.h"

struct PackedVertex {
  float position[3];
  float normal[3];
  std::uint8_t paint[4];
};

inline std::uint8_t PackedByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

inline std::vector<PackedVertex> PackVertices(const MeshData& mesh) {
  std::vector<PackedVertex> packed;
  packed.reserve(mesh.vertices.size());
  for (const auto& v : mesh.vertices)
    packed.push_back({{v.position.x, v.position.y, v.position.z},
                      {v.normal.x, v.normal.y, v.normal.z},
                      {PackedByte(v.color.r), PackedByte(v.color.g), PackedByte(v.color.b), PackedByte(v.color.a)}});
  return packed;
}
