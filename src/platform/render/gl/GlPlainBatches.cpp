// Instances written out as plain triangles, with the instance inputs as vertex inputs at the
// same locations, so the programs made for instanced draws draw them unchanged.
#include "platform/render/gl/GlPlainBatches.h"

#include <cmath>
#include <cstddef>

#include "platform/render/MeshRegistry.h"
#include "platform/render/gl/GlShaders.h"

// The names are created together on the first Upload, so an object that never uploaded has nothing
// to delete. Otherwise the GL context must still be current here.
GlPlainBatches::~GlPlainBatches() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
  if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
}

// A lone instance gains nothing from being written out, and a large mesh would be copied whole for
// every instance, so both are refused.
bool GlPlainBatches::Worth(int mesh, std::uint32_t count) {
  if (!WRITES_OUT) return false;
  if (count < 2 || mesh < 0 || static_cast<std::size_t>(mesh) >= MeshRegistry::Count()) return false;
  return MeshRegistry::Get(mesh).vertices.size() <= MESH_VERTICES;
}

// Starts a frame: Begin, then every Add, then Upload, then Draw. Ranges from the frame before no
// longer match the buffers after the next Upload.
void GlPlainBatches::Begin() {
  _vertices.clear();
  _indices.clear();
}

// Each mesh is packed on first use and kept. The returned reference lasts until a call with a
// higher index makes the cache grow.
const std::vector<PackedVertex>& GlPlainBatches::Packed(int mesh) {
  const std::size_t m = static_cast<std::size_t>(mesh);
  if (_packed.size() <= m) _packed.resize(m + 1);
  std::vector<PackedVertex>& packed = _packed[m];
  if (packed.empty()) packed = PackVertices(MeshRegistry::Get(mesh));
  return packed;
}

GlPlainBatches::Range GlPlainBatches::Add(int mesh, const DrawInstance* instances, std::uint32_t count) {
  if (mesh < 0 || static_cast<std::size_t>(mesh) >= MeshRegistry::Count() || count == 0) return {};
  const std::vector<PackedVertex>& vertices = Packed(mesh);
  const std::vector<std::uint32_t>& indices = MeshRegistry::Get(mesh).indices;
  // Checked before anything is written, so a batch goes in whole or not at all. The empty Range
  // tells the caller that Draw will do nothing for it.
  if (_vertices.size() + vertices.size() * count > FRAME_VERTICES) return {};
  Range range;
  // In bytes, as glDrawElements takes it: 36 indices already stored give 144.
  range.indexOffset = _indices.size() * sizeof(std::uint32_t);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Mesh indices count from 0, so each copy is moved past the vertices before it: for a 4-vertex
    // mesh added first, index 2 of the second copy becomes 6.
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    for (const PackedVertex& v : vertices) _vertices.push_back({v, instances[i]});
    for (const std::uint32_t index : indices) _indices.push_back(base + index);
  }
  range.indexCount = static_cast<GLsizei>(indices.size() * count);
  return range;
}

void GlPlainBatches::CreateBuffers() {
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  // Bound before the rest because the vertex array records both the index buffer binding and the
  // inputs set below.
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  const GLsizei stride = sizeof(Vertex);
  auto input = [&](GLuint location, GLint size, GLenum type, GLboolean normalized, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized, stride, reinterpret_cast<const void*>(offset));
  };
  input(ATTR_POSITION, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, mesh) + offsetof(PackedVertex, position));
  input(ATTR_NORMAL, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, mesh) + offsetof(PackedVertex, normal));
  input(ATTR_PAINT, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, mesh) + offsetof(PackedVertex, paint));
  const std::size_t instance = offsetof(Vertex, instance);
  // A matrix input takes four locations in a row, one column of 16 bytes each.
  for (int i = 0; i < 4; ++i)
    input(ATTR_MODEL + i, 4, GL_FLOAT, GL_FALSE, instance + offsetof(DrawInstance, model) + i * sizeof(glm::vec4));
  for (int i = 0; i < 3; ++i)
    input(ATTR_EXTRA + i, 4, GL_FLOAT, GL_FALSE, instance + offsetof(DrawInstance, extra) + i * sizeof(glm::vec4));
  input(ATTR_COLOR, 4, GL_FLOAT, GL_FALSE, instance + offsetof(DrawInstance, color));
  input(ATTR_PARAMS, 4, GL_FLOAT, GL_FALSE, instance + offsetof(DrawInstance, params));
  glBindVertexArray(0);
}

void GlPlainBatches::Upload() {
  if (_vertices.empty()) return;
  if (!_vao) CreateBuffers();
  // New storage each frame with this frame's data in it, so the driver need not wait for the
  // frame that used the last. Storage made empty and then filled costs a browser a zeroed copy
  // of the whole of it (WebGL hands out no uninitialised memory) besides the data's own copy.
  auto upload = [](GLenum target, std::size_t bytes, const void* data) {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
  };
  // The index upload goes to the buffer this vertex array remembers. GL_ARRAY_BUFFER is not part
  // of that state, so it is bound by hand.
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  upload(GL_ARRAY_BUFFER, _vertices.size() * sizeof(Vertex), _vertices.data());
  upload(GL_ELEMENT_ARRAY_BUFFER, _indices.size() * sizeof(std::uint32_t), _indices.data());
  glBindVertexArray(0);
}

// The program and its uniforms must already be set, and the vertex array stays bound afterwards.
void GlPlainBatches::Draw(const Range& range) const {
  if (range.Empty() || !_vao) return;
  glBindVertexArray(_vao);
  glDrawElements(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT, reinterpret_cast<const void*>(range.indexOffset));
}
