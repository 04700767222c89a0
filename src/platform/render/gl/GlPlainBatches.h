// Batches of small instanced models drawn as plain triangles: the instances' vertices written
// out on the CPU, each with its instance's inputs, into one buffer a frame. A software renderer
// (SwiftShader, the browser's fallback) runs an instanced draw once per instance, at a fixed cost
// each that outweighs a small model's vertices many times; one plain draw pays it once.
#pragma once
#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/RenderList.h"
#include "platform/render/gl/GlPackedVertex.h"

class GlPlainBatches {
 public:
  // Where a batch's triangles lie in this frame's index buffer; empty: draw it instanced.
  struct Range {
    GLsizei indexCount = 0;
    std::size_t indexOffset = 0;  // bytes
    bool Empty() const { return indexCount == 0; }
    // The part of it that holds `count` instances from its `first`, each `perInstance` indices.
    Range Part(std::uint32_t first, std::uint32_t count, GLsizei perInstance) const {
      if (Empty()) return {};
      return {perInstance * static_cast<GLsizei>(count), indexOffset + std::size_t{first} * perInstance * sizeof(std::uint32_t)};
    }
  };

  GlPlainBatches() = default;
  ~GlPlainBatches();
  GlPlainBatches(const GlPlainBatches&) = delete;
  GlPlainBatches& operator=(const GlPlainBatches&) = delete;

  // Whether `count` instances of `mesh` are cheaper written out than instanced.
  static bool Worth(int mesh, std::uint32_t count);
  // Only the page writes batches out: the desktop's drivers, llvmpipe included, draw an instanced
  // batch in one go, and there the CPU copy halved the 400-figure frame (36 to 19 fps).
#ifdef __EMSCRIPTEN__
  static constexpr bool WRITES_OUT = true;
#else
  static constexpr bool WRITES_OUT = false;
#endif

  // A new frame: the ranges of the last one are gone.
  void Begin();
  // Writes out `count` instances of `mesh` from `instances`; an empty range for an unknown mesh.
  Range Add(int mesh, const DrawInstance* instances, std::uint32_t count);
  // Hands what was added to the GPU; before the first Draw of the frame, with a GL context current.
  void Upload();
  void Draw(const Range& range) const;

  // The most vertices a frame writes out; the rest of its batches are drawn instanced.
  static constexpr std::size_t FRAME_VERTICES = 48 * 1024;
  // The largest model written out, in vertices: larger ones gain too little per instance.
  static constexpr std::size_t MESH_VERTICES = 1024;

 private:
  struct Vertex {
    PackedVertex mesh;
    DrawInstance instance;
  };
  const std::vector<PackedVertex>& Packed(int mesh);
  void CreateBuffers();

  std::vector<std::vector<PackedVertex>> _packed;  // per mesh, packed when first written out
  std::vector<Vertex> _vertices;
  std::vector<std::uint32_t> _indices;
  GLuint _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
};
