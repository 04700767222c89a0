// The GLES 3.0 renderer: draws the frame the RenderList gathers from the scene into the current
// framebuffer, with instanced draws (one per model and pass), and serves Graphics calls while it
// lives. Only GLES 3.0 / WebGL 2 calls, so the browser build uses it unchanged. Create, use and
// destroy it with its GL context current.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/render/RenderList.h"
#include "platform/render/ScreenList.h"

class Scene;

class GlRenderer : public GraphicsDevice {
 public:
  GlRenderer() = default;
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders, uploads the models and the font; false and `error` on failure.
  bool Init(std::string& error);

  // Draws one frame of the scene at the screen's size (Screen::Width x Height, in pixels).
  void Render(Scene& scene);

  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    std::int64_t triangles = 0;
  };
  const Stats& LastStats() const { return _stats; }
  const RenderFrame& LastFrame() const { return _frame; }

  // Reads the frame just drawn as rows of RGBA bytes, top row first.
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

  // GraphicsDevice.
  void ClearScreen(const Color& color) override;
  void SetViewport(const ViewportRect& rect) override;

 private:
  struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
  };
  struct Program {
    GLuint id = 0;
    GLint viewProj = -1, cameraPos = -1, lightDir = -1, sunColor = -1, skyAmbient = -1, groundAmbient = -1,
          fogColor = -1, fogRange = -1, atlas = -1, pictures = -1;
  };
  bool BuildProgram(Program& p, const char* vs, const char* fs, std::string& error);
  void UploadInstances();
  void BindInstances(std::uint32_t first);
  void DrawBatch(const ::DrawBatch& batch);
  void DrawPasses();
  void DrawScreens();

  bool _ready = false;
  std::vector<GpuMesh> _meshes;
  Program _mesh, _effect, _text, _screen;
  GLuint _instanceBuffer = 0;
  std::size_t _instanceCapacity = 0;
  GLuint _atlas = 0, _pictures = 0;
  RenderList _list;
  ScreenList _screens;
  RenderFrame _frame;
  Stats _stats;
  ViewportRect _viewport;
};
