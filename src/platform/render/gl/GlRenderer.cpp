// The GL side of a frame: clear, before-cull hooks, the camera's viewport, then the passes.
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Screen.h"
#include "platform/StartupMarks.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/MeshRegistry.h"
#include "platform/render/gl/GlPackedVertex.h"
#include "platform/render/PictureAtlas.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/scene/Scene.h"

namespace {
// The sun comes from over the player's shoulder and a little to the left, so the sides of the
// figures the camera sees are lit and their shadows fall away from the view.
const glm::vec3 LIGHT_DIR = glm::normalize(glm::vec3(0.45f, -1.0f, 0.55f));
const glm::vec3 SUN_COLOR{0.64f, 0.62f, 0.58f};
const glm::vec2 FOG_RANGE{24.0f, 62.0f};


// The mipmap levels of a picture cell, down to its single pixel (the cell is a power of two).
constexpr int CELL_LEVELS = std::countr_zero(static_cast<unsigned>(PictureAtlas::CELL));

// The next smaller mipmap level of a square RGBA picture `side` pixels wide: each pixel the mean
// of the four it covers, rounded, as GL makes them.
void HalveRgba(const std::vector<std::uint8_t>& from, int side, std::vector<std::uint8_t>& to) {
  const int half = side / 2;
  to.resize(static_cast<std::size_t>(half) * half * 4);
  for (int y = 0; y < half; ++y)
    for (int x = 0; x < half; ++x)
      for (int k = 0; k < 4; ++k) {
        const auto at = [&](int px, int py) { return from[(static_cast<std::size_t>(py) * side + px) * 4 + k]; };
        const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
        to[(static_cast<std::size_t>(y) * half + x) * 4 + k] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
}

// Colour over what is drawn, by its alpha; the alpha channel adds up, so an opaque frame stays opaque.
void BlendOver() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
}  // namespace

GlRenderer::~GlRenderer() {
  Graphics::SetDevice(nullptr);
  if (!_ready) return;
  for (auto& m : _meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  for (Program* p : Programs())
    for (GLuint id : {p->id, p->started})
      if (id) glDeleteProgram(id);
  glDeleteBuffers(1, &_instanceBuffer);
  glDeleteVertexArrays(1, &_emptyVao);
  if (_atlas) glDeleteTextures(1, &_atlas);
  if (_pictures) glDeleteTextures(1, &_pictures);
  ReleaseSceneTarget();
  ReleaseLayer();
}

bool GlRenderer::BuildProgram(Program& p, GLuint started, std::string& error) {
  p.id = FinishGlProgram(started, error);
  if (!p.id) return false;
  p.viewProj = glGetUniformLocation(p.id, "uViewProj");
  p.cameraPos = glGetUniformLocation(p.id, "uCameraPos");
  p.lightDir = glGetUniformLocation(p.id, "uLightDir");
  p.sunColor = glGetUniformLocation(p.id, "uSunColor");
  p.skyAmbient = glGetUniformLocation(p.id, "uSkyAmbient");
  p.groundAmbient = glGetUniformLocation(p.id, "uGroundAmbient");
  p.fogColor = glGetUniformLocation(p.id, "uFogColor");
  p.fogRange = glGetUniformLocation(p.id, "uFogRange");
  p.atlas = glGetUniformLocation(p.id, "uAtlas");
  p.pictures = glGetUniformLocation(p.id, "uPictures");
  return true;
}

std::vector<GlRenderer::Program*> GlRenderer::Programs() {
  std::vector<Program*> programs = {&_mesh, &_effect, &_text, &_screen, &_present, &_layerPresent, &_layerOver};
  for (Program& p : _meshFor) programs.push_back(&p);
  for (Program& p : _screenFor) programs.push_back(&p);
  return programs;
}

GLuint GlRenderer::StartProgram(const Program& p) {
  using S = GlShaderSources;
  if (&p == &_mesh) return StartGlProgram(S::MESH_VERTEX, S::MESH_FRAGMENT);
  if (&p == &_effect) return StartGlProgram(S::EFFECT_VERTEX, S::EFFECT_FRAGMENT);
  if (&p == &_text) return StartGlProgram(S::TEXT_VERTEX, S::TEXT_FRAGMENT);
  if (&p == &_screen) return StartGlProgram(S::SCREEN_VERTEX, S::SCREEN_FRAGMENT);
  if (&p == &_present) return StartGlProgram(S::PRESENT_VERTEX, S::PRESENT_FRAGMENT);
  if (&p == &_layerPresent) return StartGlProgram(S::PRESENT_VERTEX, S::LAYER_PRESENT_FRAGMENT);
  if (&p == &_layerOver) return StartGlProgram(S::PRESENT_VERTEX, S::LAYER_OVER_FRAGMENT);
  for (int surface = 0; surface < SURFACES; ++surface)
    if (&p == &_meshFor[surface]) return StartGlProgram(S::MESH_VERTEX, MeshFragmentFor(surface).c_str());
  for (int index = 0; index < SCREEN_PROGRAMS; ++index) {
    if (&p != &_screenFor[index]) continue;
    const int kind = index == 0 ? static_cast<int>(SCREEN_TEXT) : index == 1 ? static_cast<int>(SCREEN_PICTURE) : 0;
    const int features = index < 2 ? 0 : index - 2;
    return StartGlProgram(S::SCREEN_VERTEX, ScreenFragmentFor(kind, features).c_str());
  }
  return 0;
}

void GlRenderer::StartPrograms() {
  if (_programsStarted) return;  // started once, waited for or not
  _programsStarted = true;
  // The ones level 1's first frame draws with, all handed to the driver before any is waited
  // for (Ready): every surface, shadows and labels, the view's plain copy to the screen, text,
  // pictures and boxes without a border, a shadow or a gradient. A first frame that draws with
  // another program hands that one over when it waits for it.
  for (Program* p : {&_effect, &_text, &_present}) p->started = StartProgram(*p);
  for (Program& p : _meshFor) p.started = StartProgram(p);
  for (int index = 0; index < 4; ++index) _screenFor[index].started = StartProgram(_screenFor[index]);
  _laterPending = true;
  _firstWaitPending = true;
  // Handed over now, not with the first call that waits.
  glFlush();
}

void GlRenderer::StartLaterPrograms() {
  if (!_laterPending) return;
  _laterPending = false;
  for (Program* p : Programs())
    if (!p->started && !p->id) p->started = StartProgram(*p);
  glFlush();
}

bool GlRenderer::Init(std::string& error) {
  StartCpuSide();
  FinishPrograms();
  if (!_programError.empty()) {
    error = _programError;
    return false;
  }
  InitResources();
  return true;
}

void GlRenderer::InitDeferringPrograms() {
  StartCpuSide();
  InitResources();
}

void GlRenderer::StartCpuSide() {
  StartPrograms();
  // What the CPU makes comes first, while the driver compiles: the font and the pictures. A
  // status query waits for the driver, so the programs are waited for after.
  FontAtlas::Default();
  PictureAtlas::Default();
  StartupMark("font-and-pictures");
}

void GlRenderer::FinishPrograms() {
  _firstWaitPending = false;
  StartLaterPrograms();
  for (Program* p : Programs()) Ready(*p);
  StartupMark("programs-linked");
}

void GlRenderer::ReadyFirstFramePrograms(bool offscreen) {
  // All before the first draw: a wait after one would also wait for the driver to draw it.
  for (const ::DrawBatch& b : _frame.batches) {
    if (b.pass == DrawPass::OPAQUE || b.pass == DrawPass::TRANSPARENT) {
      const bool mixed = !SurfaceRuns(b, _surfaceRuns);
      for (const ::DrawBatch& run : _surfaceRuns)
        Ready(SurfaceRunProgram(mixed, run));
    }
    if (b.pass == DrawPass::SHADOW || b.pass == DrawPass::EFFECT) Ready(_effect);
    if (b.pass == DrawPass::TEXT) Ready(_text);
  }
  for (const ScreenRun& run : _screenRuns) Ready(run.program >= 0 ? _screenFor[run.program] : _screen);
  if (LayerShown() && !offscreen) Ready(_layerOver);  // a multisampled screen's copy asks for it later
  if (offscreen) Ready(LayerShown() ? _layerPresent : _present);
}

GlRenderer::Program& GlRenderer::Ready(Program& p) {
  if (!p.started && !p.id && _laterPending && _programError.empty()) p.started = StartProgram(p);
  if (!p.started) return p;
  const GLuint started = p.started;
  p.started = 0;
  if (_programError.empty()) {
    BuildProgram(p, started, _programError);
  } else {
    glDeleteProgram(started);
  }
  return p;
}

void GlRenderer::InitResources() {
  glGenBuffers(1, &_instanceBuffer);
  glGenVertexArrays(1, &_emptyVao);
  // Each model is uploaded when it is first drawn (UploadMesh).
  _meshes.resize(MeshRegistry::Count());
  glBindVertexArray(0);

  const FontAtlas& font = FontAtlas::Default();
  glGenTextures(1, &_atlas);
  glBindTexture(GL_TEXTURE_2D, _atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (font.Ok()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.Width(), font.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.Pixels().data());
  } else {
    const std::uint8_t empty = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // Each picture is sent as it is painted (UploadPictures); the cells between them must read as
  // transparent, since filtering at a picture's edge takes in its neighbour's border.
  const PictureAtlas& pictures = PictureAtlas::Default();
  glGenTextures(1, &_pictures);
  glBindTexture(GL_TEXTURE_2D, _pictures);
#ifdef __EMSCRIPTEN__
  // WebGL starts every texture transparent: all its levels are made at once and the mostly empty
  // atlas never crosses to the driver.
  int levels = 1;
  while ((std::max(pictures.Width(), pictures.Height()) >> levels) > 0) ++levels;
  glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, pictures.Width(), pictures.Height());
#else
  // A desktop driver leaves a new texture's contents undefined.
  pictures.TakePainted();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pictures.Width(), pictures.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pictures.Pixels().data());
  glGenerateMipmap(GL_TEXTURE_2D);
#endif
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  // Down to a cell's single pixel: the levels below mix neighbouring pictures, and each cell's
  // levels are sent with it (UploadPictures).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, CELL_LEVELS);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // The driver's sample counts are asked when first needed (MaxSamples, ScreenMultisampled): a
  // query waits for the driver to catch up, here with every program it is compiling.
  _ready = true;
  Graphics::SetDevice(this);
}

void GlRenderer::ClearScreen(const Color& color) {
  if (_viewOffscreen) return;  // only the camera's part of the view's buffer is ever shown
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, TargetWidth(), TargetHeight());
  glClearColor(color.r, color.g, color.b, color.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SetViewport(_viewport);
}

void GlRenderer::SetViewport(const ViewportRect& rect) {
  _viewport = rect;
  const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
  const GLint x = static_cast<GLint>(std::lround(rect.x * w)), y = static_cast<GLint>(std::lround(rect.y * h));
  const GLsizei vw = static_cast<GLsizei>(std::lround(rect.width * w)), vh = static_cast<GLsizei>(std::lround(rect.height * h));
  glViewport(x, y, vw, vh);
  glScissor(x, y, vw, vh);
  glEnable(GL_SCISSOR_TEST);
}

void GlRenderer::UploadInstances() {
  const std::size_t frameBytes = _frame.instances.size() * sizeof(DrawInstance);
  const std::size_t bytes = frameBytes + _screenDraw.size() * sizeof(DrawInstance);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  if (bytes > _instanceCapacity) {
    _instanceCapacity = std::max<std::size_t>(bytes * 3 / 2, 64 * sizeof(DrawInstance));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan last frame's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
  }
  if (frameBytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(frameBytes), _frame.instances.data());
  if (bytes > frameBytes)
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(frameBytes), static_cast<GLsizeiptr>(bytes - frameBytes),
                    _screenDraw.data());
}

void GlRenderer::BindInstances(std::uint32_t first) {
  // GLES 3.0 has no base instance: the batch's offset goes into the attribute pointers.
  const std::size_t base = first * sizeof(DrawInstance);
  const GLsizei stride = sizeof(DrawInstance);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  for (int i = 0; i < 4; ++i)
    glVertexAttribPointer(ATTR_MODEL + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawInstance, model) + i * sizeof(glm::vec4)));
  for (int i = 0; i < 3; ++i)
    glVertexAttribPointer(ATTR_EXTRA + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawInstance, extra) + i * sizeof(glm::vec4)));
  glVertexAttribPointer(ATTR_COLOR, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(DrawInstance, color)));
  glVertexAttribPointer(ATTR_PARAMS, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(DrawInstance, params)));
}

namespace {
// The model's vertices as the GPU takes them, each one the model repeats exactly (a corner its
// faces share, written once per face) kept once: a software renderer's vertex work is per
// index that names a vertex of its own, and the ground, the tubes and the curtains repeat most
// of theirs (the ground 3099 vertices for 677 different ones). The picture stays the same.
void PackWelded(const MeshData& m, std::vector<PackedVertex>& packed, std::vector<std::uint32_t>& indices) {
  const std::vector<PackedVertex> all = PackVertices(m);
  // Each vertex's bytes hashed into a table of its own (a power of two over twice the vertices,
  // probed in turn), where the standard hash map would bring its prime sizes and node lists
  // into the page. A slot holds 1 + the index of the first kept vertex with those bytes.
  std::size_t size = 16;
  while (size < all.size() * 2) size *= 2;
  std::vector<std::uint32_t> slots(size, 0);
  std::vector<std::uint32_t> remap(all.size());
  packed.clear();
  packed.reserve(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&all[i]);
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (std::size_t b = 0; b < sizeof(PackedVertex); ++b) hash = (hash ^ bytes[b]) * 16777619u;
    std::size_t slot = hash & (size - 1);
    while (slots[slot] != 0 && std::memcmp(&packed[slots[slot] - 1], bytes, sizeof(PackedVertex)) != 0)
      slot = (slot + 1) & (size - 1);
    if (slots[slot] == 0) {
      packed.push_back(all[i]);
      slots[slot] = static_cast<std::uint32_t>(packed.size());
    }
    remap[i] = slots[slot] - 1;
  }
  indices.clear();
  indices.reserve(m.indices.size());
  for (const std::uint32_t i : m.indices) indices.push_back(i < remap.size() ? remap[i] : 0);
}
}  // namespace

void GlRenderer::UploadMesh(std::size_t index) {
  const MeshData& m = MeshRegistry::Get(static_cast<int>(index));
  GpuMesh& g = _meshes[index];
  std::vector<PackedVertex> packed;
  std::vector<std::uint32_t> indices;
  PackWelded(m, packed, indices);
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &g.indices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(indices.size());
  glEnableVertexAttribArray(ATTR_POSITION);
  glVertexAttribPointer(ATTR_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                        reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(ATTR_NORMAL);
  glVertexAttribPointer(ATTR_NORMAL, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                        reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(ATTR_PAINT);
  glVertexAttribPointer(ATTR_PAINT, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex),
                        reinterpret_cast<const void*>(offsetof(PackedVertex, paint)));
  for (GLuint a = ATTR_MODEL; a <= ATTR_PARAMS; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
}

bool GlRenderer::EnsureMesh(int mesh) {
  // Each model is uploaded when it is first drawn.
  if (mesh < 0 || static_cast<std::size_t>(mesh) >= _meshes.size()) return false;
  if (!_meshes[static_cast<std::size_t>(mesh)].vao) UploadMesh(static_cast<std::size_t>(mesh));
  return true;
}

void GlRenderer::DrawBatch(const ::DrawBatch& batch, const GlPlainBatches::Range& plain) {
  if (batch.count == 0 || !EnsureMesh(batch.mesh)) return;
  const GpuMesh& g = _meshes[static_cast<std::size_t>(batch.mesh)];
  if (!plain.Empty()) {
    _plain.Draw(plain);
  } else {
    glBindVertexArray(g.vao);
    BindInstances(batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
  }
  ++_stats.drawCalls;
  CountBatch(batch);
}

void GlRenderer::CountBatch(const ::DrawBatch& batch) {
  _stats.instances += static_cast<int>(batch.count);
  _stats.triangles += static_cast<std::int64_t>(_meshes[static_cast<std::size_t>(batch.mesh)].indexCount / 3) * batch.count;
}

GlRenderer::Program& GlRenderer::MeshProgramFor(float surface) {
  const int index = static_cast<int>(surface + 0.5f);
  return index >= 0 && index < SURFACES ? _meshFor[index] : _mesh;
}

GlRenderer::Program& GlRenderer::SurfaceRunProgram(bool mixed, const ::DrawBatch& run) {
  return mixed ? _mesh : MeshProgramFor(_frame.instances[run.first].params.z);
}

bool GlRenderer::SurfaceRuns(const ::DrawBatch& batch, std::vector<::DrawBatch>& runs) const {
  // Instances are in depth order, so a batch whose surfaces alternate often is drawn whole with
  // the program that reads the surface from each instance.
  constexpr std::size_t MOST_RUNS = 4;
  runs.clear();
  const std::size_t end = std::min<std::size_t>(_frame.instances.size(), std::size_t{batch.first} + batch.count);
  for (std::size_t i = batch.first; i < end;) {
    const float surface = _frame.instances[i].params.z;
    std::size_t j = i + 1;
    while (j < end && _frame.instances[j].params.z == surface) ++j;
    if (runs.size() == MOST_RUNS) {
      runs.assign(1, batch);
      return false;
    }
    runs.push_back({batch.pass, batch.mesh, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j - i)});
    i = j;
  }
  return true;
}

void GlRenderer::DrawPasses() {
  const glm::mat4 viewProj = _frame.projection * _frame.view;
  const Color& sky = _frame.clearColor;
  // The ambient takes the level's sky, so figures sit in the same light as the backdrop.
  const glm::vec3 skyAmbient = glm::mix(glm::vec3(0.66f, 0.68f, 0.74f), glm::vec3(sky.r, sky.g, sky.b), 0.35f) * 0.6f;
  const glm::vec3 groundAmbient{0.27f, 0.24f, 0.24f};
  // Written-out runs that follow each other in the frame's buffer, with the same program and
  // pass, are drawn in one call: a software renderer pays each call a fixed cost (on a loaded
  // machine, half a millisecond), whatever its triangles. `pending` is the run not drawn yet; a
  // change of program or pass draws it first.
  GlPlainBatches::Range pending;
  DrawPass pendingPass = DrawPass::OPAQUE;
  auto flush = [&] {
    if (pending.Empty()) return;
    _plain.Draw(pending);
    ++_stats.drawCalls;
    pending = {};
  };
  Program* current = nullptr;
  auto use = [&](Program& p) {
    if (current == &p) return;
    flush();
    current = &p;
    glUseProgram(Ready(p).id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    if (p.cameraPos >= 0) glUniform3fv(p.cameraPos, 1, glm::value_ptr(_frame.cameraPosition));
    if (p.lightDir >= 0) glUniform3fv(p.lightDir, 1, glm::value_ptr(LIGHT_DIR));
    if (p.sunColor >= 0) glUniform3fv(p.sunColor, 1, glm::value_ptr(SUN_COLOR));
    if (p.skyAmbient >= 0) glUniform3fv(p.skyAmbient, 1, glm::value_ptr(skyAmbient));
    if (p.groundAmbient >= 0) glUniform3fv(p.groundAmbient, 1, glm::value_ptr(groundAmbient));
    if (p.fogColor >= 0) glUniform3f(p.fogColor, sky.r, sky.g, sky.b);
    if (p.fogRange >= 0) glUniform2fv(p.fogRange, 1, glm::value_ptr(FOG_RANGE));
    if (p.atlas >= 0) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, _atlas);
      glUniform1i(p.atlas, 0);
    }
    if (p.pictures >= 0) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, _pictures);
      glUniform1i(p.pictures, 1);
      glActiveTexture(GL_TEXTURE0);
    }
  };

  auto draw = [&](const ::DrawBatch& run, const GlPlainBatches::Range& plain) {
    if (plain.Empty() || run.count == 0 || !EnsureMesh(run.mesh)) {
      flush();
      DrawBatch(run, plain);
      return;
    }
    const bool follows = !pending.Empty() &&
                         plain.indexOffset == pending.indexOffset + static_cast<std::size_t>(pending.indexCount) * sizeof(std::uint32_t);
    if (follows) {
      pending.indexCount += plain.indexCount;
    } else {
      flush();
      pending = plain;
      pendingPass = run.pass;
    }
    CountBatch(run);
  };

  // A model's instances in runs of one surface, each with the program made for it: the program
  // that reads the surface from the instance pays a software rasterizer for every surface's
  // shading on each pixel (the sky and the fog backdrop, the paved disc and its rims).
  auto drawSurfaces = [&](const ::DrawBatch& b) {
    const GlPlainBatches::Range& plain = _plainRanges[static_cast<std::size_t>(&b - _frame.batches.data())];
    const bool mixed = !SurfaceRuns(b, _surfaceRuns);
    const GLsizei perInstance = EnsureMesh(b.mesh) ? _meshes[static_cast<std::size_t>(b.mesh)].indexCount : 0;
    for (const ::DrawBatch& run : _surfaceRuns) {
      use(SurfaceRunProgram(mixed, run));
      draw(run, plain.Part(run.first - b.first, run.count, perInstance));
    }
  };

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const auto& b : _frame.batches) {
    // Each pass sets its own state: what another pass left pending is drawn first.
    if (b.pass != pendingPass) flush();
    switch (b.pass) {
      case DrawPass::OPAQUE:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        drawSurfaces(b);
        continue;
      case DrawPass::SHADOW:
      case DrawPass::EFFECT:
        BlendOver();
        glDepthMask(GL_FALSE);
        use(_effect);
        break;
      case DrawPass::TRANSPARENT:
        BlendOver();
        glDepthMask(GL_TRUE);
        drawSurfaces(b);
        continue;
      case DrawPass::TEXT:
        BlendOver();
        glDepthMask(GL_FALSE);
        glDisable(GL_DEPTH_TEST);
        use(_text);
        break;
      case DrawPass::SCREEN:
        continue;  // drawn over the whole screen, after the scene
    }
    if (b.pass == DrawPass::TEXT) {
      DrawBatch(b, _plainRanges[static_cast<std::size_t>(&b - _frame.batches.data())]);
      glEnable(GL_DEPTH_TEST);
    } else {
      draw(b, _plainRanges[static_cast<std::size_t>(&b - _frame.batches.data())]);
    }
  }
  flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

int GlRenderer::ScreenProgramIndex(const DrawInstance& d) {
  const int kind = static_cast<int>(d.params.x + 0.5f);
  if (kind == static_cast<int>(SCREEN_TEXT)) return 0;
  if (kind == static_cast<int>(SCREEN_PICTURE)) return 1;
  if (kind != static_cast<int>(SCREEN_BOX)) return -1;
  return 2 + (d.params.w > 0.0f ? 1 : 0) + (d.extra[1].w > 0.0f ? 2 : 0) + (d.params.y > 0.0f ? 4 : 0);
}

void GlRenderer::UseScreenState(const PixelRect* clip) {
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, Screen::Width(), Screen::Height());
  if (clip) {
    ScissorTo(clip->x0, clip->y0, clip->x1, clip->y1);
    glEnable(GL_SCISSOR_TEST);
  }
  glDisable(GL_DEPTH_TEST);
  // One side of each quad: drawn with both, every box and letter was blended twice. The screen
  // program's alpha is that of the two layers, so the look stays and each pixel is shaded once.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDepthMask(GL_FALSE);
  BlendOver();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _pictures);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _atlas);
}

void GlRenderer::DrawScreens(std::size_t firstRun, std::size_t endRun, const PixelRect* clip) {
  if (firstRun >= endRun) return;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  const glm::mat4 ortho = glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f);
  UseScreenState(clip);
  const Program* current = nullptr;
  for (std::size_t r = firstRun; r < endRun; ++r) {
    const ScreenRun& run = _screenRuns[r];
    Program& p = run.program >= 0 ? _screenFor[run.program] : _screen;
    if (current != &p) {
      current = &p;
      glUseProgram(Ready(p).id);
      glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(ortho));
      glUniform1i(p.atlas, 0);
      glUniform1i(p.pictures, 1);
    }
    DrawBatch(run.batch, run.plain);
  }
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GlRenderer::SetScreenLayer(bool on) {
  _layerOn = on;
  if (!on) _layer.Drop();
}

void GlRenderer::ReleaseLayer() {
  if (_layerFbo) glDeleteFramebuffers(1, &_layerFbo), _layerFbo = 0;
  if (_layerTexture) glDeleteTextures(1, &_layerTexture), _layerTexture = 0;
  _layerWidth = _layerHeight = 0;
}

GLuint GlRenderer::ColourTexture(int width, int height, GLenum filter) {
  // A colour target drawn into and then read as a picture, bound when it returns.
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

bool GlRenderer::PrepareLayer() {
  const int w = Screen::Width(), h = Screen::Height();
  if (_layerFbo && w == _layerWidth && h == _layerHeight) return true;
  ReleaseLayer();
  // Read back at the pixels it was drawn at: nothing to filter.
  _layerTexture = ColourTexture(w, h, GL_NEAREST);
  glGenFramebuffers(1, &_layerFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _layerFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _layerTexture, 0);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    ReleaseLayer();
    return false;
  }
  _layerWidth = w;
  _layerHeight = h;
  return true;
}

void GlRenderer::DrawLayer() {
  if (!PrepareLayer()) {
    // A driver that cannot make the layer draws the screens straight, for good.
    _layerOn = false;
    _layer.Drop();
    _layerUse = ScreenLayer::Use::NONE;
    return;
  }
  // A layer drawn before and changed in part is drawn again only there: the rest of its texture
  // holds what it would draw.
  _layerDrawn = _layer.RebuildWhole() ? PixelRect{0, 0, _layerWidth, _layerHeight} : LayerChangedPixels();
  const PixelRect& changed = _layerDrawn;
  if (changed.x1 <= changed.x0 || changed.y1 <= changed.y0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, _layerFbo);
  glViewport(0, 0, _layerWidth, _layerHeight);
  ScissorTo(changed.x0, changed.y0, changed.x1, changed.y1);
  glEnable(GL_SCISSOR_TEST);
  // Blending over nothing leaves the colours premultiplied by their alpha: laid over the view
  // with (one, one minus alpha), the layer gives what drawing its instances there would.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  DrawScreens(0, _layerRuns, &changed);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderer::PixelRect GlRenderer::ViewPixels() const {
  // Whole pixels that cover the camera's part of the screen.
  const ViewportRect& v = _frame.viewport;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  return {static_cast<GLint>(std::floor(v.x * w)), static_cast<GLint>(std::floor(v.y * h)),
          static_cast<GLint>(std::ceil((v.x + v.width) * w)), static_cast<GLint>(std::ceil((v.y + v.height) * h))};
}

void GlRenderer::ScissorTo(GLint x0, GLint y0, GLint x1, GLint y1) {
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GlRenderer::UseLayerProgram(Program& p) {
  glUseProgram(Ready(p).id);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _layerTexture);
  glUniform1i(p.pictures, 1);
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::DrawFullScreenTriangle() {
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void GlRenderer::CopyLayerAround(int x0, int y0, int x1, int y1) {
  // Below and above the view, then beside it; without a camera, all of it.
  const int w = _layerWidth, h = _layerHeight;
  if (!_frame.hasCamera) x0 = x1 = y0 = y1 = 0;
  x0 = std::clamp(x0, 0, w), x1 = std::clamp(x1, x0, w), y0 = std::clamp(y0, 0, h), y1 = std::clamp(y1, y0, h);
  if (y1 <= y0) {
    CopyLayerRects({{0, 0, w, h}});
  } else {
    CopyLayerRects({{0, 0, w, y0}, {0, y1, w, h}, {0, y0, x0, y1}, {x1, y0, w, y1}});
  }
}

void GlRenderer::CopyLayerRects(std::initializer_list<PixelRect> rects) {
  // A copy is no shader run: a software renderer moves the pixels as they are.
  glDisable(GL_SCISSOR_TEST);
  // A multisampled screen takes no copy: the layer is drawn there instead, unblended (and so
  // it is where a draw costs less than a copy, SetLayerCopiedByDraw).
  const bool byDraw = _layerCopiedByDraw || ScreenMultisampled();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _layerFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  if (byDraw) {
    glViewport(0, 0, Screen::Width(), Screen::Height());
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    UseLayerProgram(_layerOver);
    glBindVertexArray(_emptyVao);
    glEnable(GL_SCISSOR_TEST);
  }
  for (const PixelRect& r : rects) {
    const int ax = std::clamp(r.x0, 0, _layerWidth), bx = std::clamp(r.x1, 0, _layerWidth);
    const int ay = std::clamp(r.y0, 0, _layerHeight), by = std::clamp(r.y1, 0, _layerHeight);
    if (bx <= ax || by <= ay) continue;
    if (!byDraw) {
      glBlitFramebuffer(ax, ay, bx, by, ax, ay, bx, by, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      continue;
    }
    glScissor(ax, ay, bx - ax, by - ay);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderer::PixelRect GlRenderer::ToPixels(const ScreenLayer::Bounds& b) {
  if (b.Empty()) return {0, 0, 0, 0};
  return {static_cast<GLint>(std::floor(b.x0)), static_cast<GLint>(std::floor(b.y0)), static_cast<GLint>(std::ceil(b.x1)),
          static_cast<GLint>(std::ceil(b.y1))};
}

GlRenderer::PixelRect GlRenderer::LayerChangedPixels() const {
  const PixelRect p = ToPixels(_layer.Changed());
  return {std::clamp(p.x0, 0, _layerWidth), std::clamp(p.y0, 0, _layerHeight), std::clamp(p.x1, 0, _layerWidth),
          std::clamp(p.y1, 0, _layerHeight)};
}

GlRenderer::PixelRect GlRenderer::OverBounds() const {
  ScreenLayer::Bounds over{0, 0, 0, 0};
  for (const DrawInstance& d : _layer.Over()) over = over.Join(ScreenLayer::QuadBounds(d));
  return ToPixels(over);
}

void GlRenderer::LayLayerOver() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, Screen::Width(), Screen::Height());
  // Around the view the screen is black: the layer's premultiplied colours are what shows.
  const auto [x0, y0, x1, y1] = ViewPixels();
  CopyLayerAround(x0, y0, x1, y1);
  if (!_frame.hasCamera) return;
  ScissorTo(x0, y0, x1, y1);
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  UseLayerProgram(_layerOver);
  DrawFullScreenTriangle();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::PlanScreens(const ::DrawBatch& b) {
  const DrawInstance* screens = &_frame.instances[b.first];
  const std::size_t count = b.count;
  _layerUse = ScreenLayer::Use::NONE;
  if (_layerOn) {
    if (_layerWidth != Screen::Width() || _layerHeight != Screen::Height()) _layer.Drop();
    _layerUse = _layer.Plan(screens, count);
  }
  // Runs of instances of one kind, in order, each with the program made for it: the order of
  // drawing, and so the blending, stays that of the list.
  auto addRuns = [&](const DrawInstance* instances, std::size_t n, std::size_t bufferFirst) {
    for (std::size_t i = 0; i < n;) {
      const int index = ScreenProgramIndex(instances[i]);
      std::size_t j = i + 1;
      while (j < n && ScreenProgramIndex(instances[j]) == index) ++j;
      const auto runCount = static_cast<std::uint32_t>(j - i);
      ScreenRun run{index, {b.pass, b.mesh, static_cast<std::uint32_t>(bufferFirst + i), runCount}, {}};
      if (GlPlainBatches::Worth(b.mesh, runCount)) run.plain = _plain.Add(b.mesh, &instances[i], runCount);
      _screenRuns.push_back(run);
      i = j;
    }
  };
  if (_layerUse == ScreenLayer::Use::NONE) {
    addRuns(screens, count, b.first);
    _layerRuns = 0;
    return;
  }
  // The layer's instances (when it is drawn again) and those drawn over it go after the frame's
  // own in the instance buffer.
  const std::vector<DrawInstance>& layer = _layer.Redraw();
  const std::vector<DrawInstance>& over = _layer.Over();
  const std::size_t base = _frame.instances.size();
  if (_layerUse == ScreenLayer::Use::REBUILD) _screenDraw.insert(_screenDraw.end(), layer.begin(), layer.end());
  const std::size_t overFirst = _screenDraw.size();
  _screenDraw.insert(_screenDraw.end(), over.begin(), over.end());
  addRuns(_screenDraw.data(), overFirst, base);
  _layerRuns = _screenRuns.size();
  addRuns(_screenDraw.data() + overFirst, over.size(), base + overFirst);
}

void GlRenderer::PlanPlainBatches() {
  _plain.Begin();
  _plainRanges.assign(_frame.batches.size(), {});
  _screenRuns.clear();
  _screenDraw.clear();
  _layerRuns = 0;
  _layerUse = ScreenLayer::Use::NONE;
  const std::size_t size = _frame.instances.size();
  for (std::size_t k = 0; k < _frame.batches.size(); ++k) {
    const ::DrawBatch& b = _frame.batches[k];
    const std::size_t end = std::min<std::size_t>(size, std::size_t{b.first} + b.count);
    if (b.first >= end) continue;
    if (b.pass != DrawPass::SCREEN) {
      if (_frame.hasCamera && GlPlainBatches::Worth(b.mesh, b.count))
        _plainRanges[k] = _plain.Add(b.mesh, &_frame.instances[b.first], static_cast<std::uint32_t>(end - b.first));
      continue;
    }
    PlanScreens({b.pass, b.mesh, b.first, static_cast<std::uint32_t>(end - b.first)});
  }
  _plain.Upload();
}

void GlRenderer::UploadPictures() {
  const PictureAtlas& pictures = PictureAtlas::Default();
  const std::vector<glm::ivec2> cells = pictures.TakePainted();
  if (cells.empty()) return;
  glBindTexture(GL_TEXTURE_2D, _pictures);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Each cell's smaller levels are made here and sent on their own: making the whole atlas's
  // again cost a software renderer a pass over all of it for each picture painted.
  std::vector<std::uint8_t> level, smaller;
  for (const glm::ivec2& c : cells) {
    level.resize(static_cast<std::size_t>(PictureAtlas::CELL) * PictureAtlas::CELL * 4);
    for (int y = 0; y < PictureAtlas::CELL; ++y) {
      const std::uint8_t* row = pictures.Pixels().data() + (static_cast<std::size_t>(c.y + y) * pictures.Width() + c.x) * 4;
      std::copy(row, row + PictureAtlas::CELL * 4, level.data() + static_cast<std::size_t>(y) * PictureAtlas::CELL * 4);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, c.x, c.y, PictureAtlas::CELL, PictureAtlas::CELL, GL_RGBA, GL_UNSIGNED_BYTE,
                    level.data());
    for (int l = 1; l <= CELL_LEVELS; ++l) {
      const int side = PictureAtlas::CELL >> l;
      HalveRgba(level, side * 2, smaller);
      level.swap(smaller);
      glTexSubImage2D(GL_TEXTURE_2D, l, c.x >> l, c.y >> l, side, side, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
  }
}

void GlRenderer::SetSceneResolution(float scale, int samples) {
  _sceneScale = std::clamp(scale, 0.25f, 1.0f);
  _sceneSamples = std::clamp(samples, 0, 16);
}

void GlRenderer::ReleaseSceneTarget() {
  for (GLuint* fbo : {&_sceneFbo, &_resolveFbo})
    if (*fbo) glDeleteFramebuffers(1, fbo), *fbo = 0;
  for (GLuint* rb : {&_sceneColor, &_sceneDepth})
    if (*rb) glDeleteRenderbuffers(1, rb), *rb = 0;
  if (_sceneTexture) glDeleteTextures(1, &_sceneTexture), _sceneTexture = 0;
  _sceneFboWidth = _sceneFboHeight = 0;
  _sceneFboSamples = -1;
}

void GlRenderer::NoteTargetProven(int samples, glm::ivec2 size) {
  if (samples >= 0 && samples < static_cast<int>(std::size(_sceneTargetProven)))
    _sceneTargetProven[samples] = glm::max(_sceneTargetProven[samples], size);
}

bool GlRenderer::TargetProven(int samples, int width, int height) const {
  return samples >= 0 && samples < static_cast<int>(std::size(_sceneTargetProven)) &&
         width <= _sceneTargetProven[samples].x && height <= _sceneTargetProven[samples].y;
}

bool GlRenderer::PrepareSceneTarget(int width, int height) {
  const int samples = std::min(_sceneSamples, MaxSamples());
  if (_sceneFbo && width == _sceneFboWidth && height == _sceneFboHeight && samples == _sceneFboSamples) return true;
  ReleaseSceneTarget();
  auto storage = [&](GLuint& rb, GLenum format) {
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  };
  // The picture ends up in a texture either way: drawn into it, or resolved into it from the
  // multisampled buffer. A texture is drawn over the screen whatever the screen's own format
  // and multisampling, which a copy between framebuffers is not.
  _sceneTexture = ColourTexture(width, height, GL_LINEAR);
  glGenFramebuffers(1, &_sceneFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
  if (samples > 0) {
    storage(_sceneColor, GL_RGBA8);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
  } else {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _sceneTexture, 0);
  }
  storage(_sceneDepth, GL_DEPTH_COMPONENT24);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
  if (samples > 0) {
    glGenFramebuffers(1, &_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _sceneTexture, 0);
  }
  // While the programs are still compiling (the first frame), a status query would wait for the
  // driver to finish them all: that frame asks once it has waited for them anyway (Render). A
  // buffer no larger than one the driver made with the same samples is not asked about: the
  // query waits for the driver to finish all the frame has asked so far, which made each step
  // of the view's resolution a late frame.
  const bool known = TargetProven(samples, width, height);
  const bool ok = _firstWaitPending || known || SceneTargetComplete();
  if (ok && !_firstWaitPending && !known) NoteTargetProven(samples, {width, height});
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    ReleaseSceneTarget();
    return false;
  }
  _sceneFboWidth = width;
  _sceneFboHeight = height;
  _sceneFboSamples = samples;
  _sceneFboCleared = false;
  return true;
}

bool GlRenderer::SceneTargetComplete() {
  glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok && _resolveFbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  return ok;
}

int GlRenderer::MaxSamples() {
  // GLES 3.0 and WebGL 2 promise 4 samples for every colour format the view uses; the driver is
  // asked only about more.
  if (_sceneSamples <= 4) return 4;
  if (!_maxSamples) glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);
  return static_cast<int>(_maxSamples);
}

bool GlRenderer::ScreenMultisampled() {
  if (_screenSamples < 0) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &_screenSamples);
  }
  return _screenSamples > 0;
}

void GlRenderer::PresentSceneTarget() {
  // A copy honours the scissor box: the whole buffer is resolved.
  glDisable(GL_SCISSOR_TEST);
  if (_resolveFbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    glBlitFramebuffer(0, 0, _targetWidth, _targetHeight, 0, 0, _targetWidth, _targetHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  // What the view drew is used up but for its colour; a tiled GPU need not write it back.
  const GLenum used[] = {static_cast<GLenum>(_resolveFbo ? GL_COLOR_ATTACHMENT0 : GL_DEPTH_ATTACHMENT), GL_DEPTH_ATTACHMENT};
  glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
  glInvalidateFramebuffer(GL_FRAMEBUFFER, _resolveFbo ? 2 : 1, used);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::Width(), Screen::Height());
  const auto [x0, y0, x1, y1] = ViewPixels();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  if (LayerShown()) {
    // Every pixel gets the screens' layer: copied where there is no view, and laid over the view
    // in the one pass where there is. No clear. A kept screen still holds the layer around the
    // same view from the last frame but where that frame's moving instances lay: a copy of the
    // whole band costs a software renderer nearly what drawing it does, on every frame.
    const PixelRect view = _frame.hasCamera ? PixelRect{x0, y0, x1, y1} : PixelRect{0, 0, 0, 0};
    const bool inPart = _layerUse == ScreenLayer::Use::REBUILD && !_layer.RebuildWhole();
    if (_keptFresh && (_layerUse == ScreenLayer::Use::KEEP || inPart) && view == _keptView) {
      // A layer changed in part has that part copied too.
      CopyLayerRects({_keptOver, inPart ? _layerDrawn : PixelRect{}});
    } else {
      CopyLayerAround(x0, y0, x1, y1);
    }
    // Only a kept screen reads them next frame.
    _keptFresh = _screenKept;
    if (_screenKept) {
      _keptView = view;
      _keptOver = OverBounds();
    }
    if (_frame.hasCamera) {
      ScissorTo(x0, y0, x1, y1);
      glEnable(GL_SCISSOR_TEST);
      UseLayerProgram(_layerPresent);
      glBindTexture(GL_TEXTURE_2D, _sceneTexture);
      glUniform1i(_layerPresent.atlas, 0);
      DrawFullScreenTriangle();
      glDisable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
    return;
  }
  // Only the camera's part of the screen is drawn from the view's buffer: a textured pixel costs
  // a software renderer several times a cleared one, and the rest is black under the bands.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (!_frame.hasCamera) {
    glDepthMask(GL_TRUE);
    return;
  }
  ScissorTo(x0, y0, x1, y1);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(Ready(_present).id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _sceneTexture);
  glUniform1i(_present.atlas, 0);
  DrawFullScreenTriangle();
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Render(Scene& scene) {
  // The programs the first frame did not use are waited for in the second.
  if (_frameCount == 1) FinishPrograms();
  _stats = {};
  const int w = Screen::Width(), h = Screen::Height();
  _targetWidth = w;
  _targetHeight = h;
  bool offscreen = (_sceneScale < 1.0f || _sceneSamples > 0 || _sceneBufferAlways) && !_sceneTargetFailed;
  if (offscreen) {
    const int sw = std::max(1, static_cast<int>(std::lround(w * _sceneScale)));
    const int sh = std::max(1, static_cast<int>(std::lround(h * _sceneScale)));
    // A driver that cannot make the buffer gets the direct path for good, not a retry a frame.
    offscreen = PrepareSceneTarget(sw, sh);
    _sceneTargetFailed = !offscreen;
    if (offscreen) {
      glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
      _targetWidth = sw;
      _targetHeight = sh;
    }
  }
  // The back buffer holds nothing worth keeping; start from black everywhere. Of the view's own
  // buffer only the camera's part is shown, cleared below: the rest stays black from the clear
  // that follows a new buffer or a new camera rect, and clearing it again costs a software
  // renderer every pixel (ClearScreen leaves it alone too).
  _viewport = {};
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, _targetWidth, _targetHeight);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  if (!offscreen) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  _viewOffscreen = offscreen;

  Camera* camera = Camera::Main();
  if (camera) camera->RunBeforeCull();
  if (!_frameCount) StartupMark("first-target-ready");
  _list.Build(scene, camera, _frame);
  _screens.Build(scene, _frame);
  PlanPlainBatches();
  if (_firstWaitPending) {
    // The first frame's models are built before the programs are waited for: a wait after a
    // draw would also wait for the driver to finish drawing it.
    for (const ::DrawBatch& b : _frame.batches)
      if (b.count > 0) EnsureMesh(b.mesh);
    StartupMark("first-models-built");
    _firstWaitPending = false;
    ReadyFirstFramePrograms(offscreen);
    if (offscreen && !SceneTargetComplete()) {
      // The driver could not make the view's buffer after all: the direct path from now on,
      // with the screen cleared as that path clears it.
      ReleaseSceneTarget();
      _sceneTargetFailed = true;
      offscreen = _viewOffscreen = false;
      _targetWidth = w;
      _targetHeight = h;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glDisable(GL_SCISSOR_TEST);
      glViewport(0, 0, w, h);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (offscreen) {
      glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
      NoteTargetProven(_sceneFboSamples, {_sceneFboWidth, _sceneFboHeight});
    }
  }
  UploadInstances();
  if (offscreen && (!_sceneFboCleared || !(_frame.viewport == _sceneFboClearedFor))) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _targetWidth, _targetHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _sceneFboCleared = true;
    _sceneFboClearedFor = _frame.viewport;
  }
  if (_frame.hasCamera) {
    SetViewport(_frame.viewport);
    const Color& c = _frame.clearColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawPasses();
  }
  if (_layerUse == ScreenLayer::Use::REBUILD) {
    // The pictures first shown this frame are in the layer.
    UploadPictures();
    DrawLayer();
  }
  if (offscreen) {
    PresentSceneTarget();
  } else if (LayerShown()) {
    LayLayerOver();
  }
  // Only the path above keeps track of what the screen holds; any other drew or cleared it whole.
  if (!offscreen || !LayerShown()) _keptFresh = false;
  _targetWidth = _targetHeight = 0;
  _viewport = {};
  _viewOffscreen = false;
  if (!_frameCount) StartupMark("first-scene-drawn");
  UploadPictures();
  // A layer the driver could not make leaves all the runs to draw here.
  DrawScreens(LayerShown() ? _layerRuns : 0, _screenRuns.size());
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  // After the first frame's draws, which the driver then takes first; the second frame waits.
  StartLaterPrograms();
  // One picture no screen has shown yet, painted in the time after a frame, so that a screen
  // showing it later does not wait for all of its pictures at once.
  // A model not drawn yet is built the same way.
  if (_frameCount++ > 0 && !PictureAtlas::Default().PaintNext()) MeshRegistry::BuildNext();
}

bool GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
  width = Screen::Width();
  height = Screen::Height();
  if (width <= 0 || height <= 0) return false;
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's first row is the bottom one.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> swap(row);
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = rgba.data() + y * row;
    std::uint8_t* b = rgba.data() + (height - 1 - y) * row;
    std::copy(a, a + row, swap.data());
    std::copy(b, b + row, a);
    std::copy(swap.data(), swap.data() + row, b);
  }
  return glGetError() == GL_NO_ERROR;
}
