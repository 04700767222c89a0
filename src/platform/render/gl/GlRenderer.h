// The GLES 3.0 renderer: draws the frame the RenderList gathers from the scene into the current
// framebuffer, with instanced draws (one per model and pass), and serves Graphics calls while it
// lives. Only GLES 3.0 / WebGL 2 calls, so the browser build uses it unchanged. Create, use and
// destroy it with its GL context current.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderList.h"
#include "platform/render/ScreenLayer.h"
#include "platform/render/ScreenList.h"
#include "platform/render/gl/GlPlainBatches.h"

class Scene;

class GlRenderer : public GraphicsDevice {
 public:
  GlRenderer() = default;
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Hands the shader programs a level's first frame draws with to the driver and returns at
  // once: the driver compiles them while the game builds its scene and models, and Init waits
  // for them. The rest follow the first frame (StartLaterPrograms). Call it once the context is
  // current; Init calls it if nobody has.
  void StartPrograms();
  // Compiles the shaders, uploads the models and the font; false and `error` on failure.
  bool Init(std::string& error);
  // The same without waiting for the shader programs there: the first frame waits for them once
  // it has built what it draws (the level's models and the screens' pictures) and before it
  // draws anything, so the driver compiles them meanwhile. A program that fails is named by
  // ProgramError() after that frame.
  void InitDeferringPrograms();
  const std::string& ProgramError() const { return _programError; }

  // Draws one frame of the scene at the screen's size (Screen::Width x Height, in pixels).
  void Render(Scene& scene);

  // How the 3D view is drawn: at `scale` of the screen's pixels (0.25 to 1) with `samples`
  // multisampling (0: none). Anything but (1, 0) draws the view into a buffer of its own and
  // stretches it over the screen; the screens are drawn after it at full resolution, so their
  // text stays sharp whatever the view costs. (1, 0) draws straight to the screen.
  void SetSceneResolution(float scale, int samples);
  float SceneScale() const { return _sceneScale; }
  // Whether the 3D view is drawn into its own buffer at (1, 0) too: a software renderer compiles
  // its pipelines again for each kind of target it draws into, for hundreds of milliseconds, and
  // a step between the screen and a buffer of the view's own would then cost one such frame.
  void SetSceneBufferAlways(bool on) { _sceneBufferAlways = on; }
  // Whether the screens' instances that stay put are kept in a layer of their own between
  // frames (ScreenLayer), drawn again only when they change: a software renderer pays for every
  // draw and every pixel of the screens' bands. Off by default.
  void SetScreenLayer(bool on);
  // Whether the screen's pixels are kept from one frame to the next (a page canvas that
  // preserves its drawing buffer). With the screens' layer and the 3D view in a buffer of its
  // own, a frame then copies the layer back only where last frame's moving instances lay, not
  // over every pixel around the view. Off by default.
  void SetScreenKept(bool on) { _screenKept = on; }
  // Whether the screens' layer is copied onto the screen by a draw rather than a copy between
  // framebuffers: llvmpipe makes such a copy on the calling thread, once everything drawn before
  // it is finished, where a draw goes to its rasterizer threads with the rest of the frame.
  // Off by default.
  void SetLayerCopiedByDraw(bool on) { _layerCopiedByDraw = on; }
  int SceneSamples() const { return _sceneSamples; }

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
    GLuint started = 0;  // handed to the driver and not waited for yet (Ready)
    GLint viewProj = -1, cameraPos = -1, lightDir = -1, sunColor = -1, skyAmbient = -1, groundAmbient = -1,
          fogColor = -1, fogRange = -1, atlas = -1, pictures = -1;
  };
  bool BuildProgram(Program& p, GLuint started, std::string& error);
  GLuint StartProgram(const Program& p);  // p's shaders handed to the driver
  // The programs StartPrograms left: the driver works through programs in the order it gets
  // them, and the first frame's waits waited for every program handed over before its own.
  void StartLaterPrograms();
  std::vector<Program*> Programs();
  void StartCpuSide();  // the programs handed to the driver, then the font and the pictures made
  void InitResources();
  void FinishPrograms();
  // Each program waits for the driver when first used (Ready): a wait is a round trip to the
  // driver, and the first frame uses fewer than half of them.
  Program& Ready(Program& p);
  void ReadyFirstFramePrograms(bool offscreen);  // the ones the first frame draws with
  void UploadMesh(std::size_t index);
  bool EnsureMesh(int mesh);  // false for a model that is not registered
  void UploadInstances();
  void BindInstances(std::uint32_t first);
  void DrawBatch(const ::DrawBatch& batch, const GlPlainBatches::Range& plain = {});
  // The frame's instance and triangle counts, for a batch drawn.
  void CountBatch(const ::DrawBatch& batch);
  void PlanPlainBatches();
  void DrawPasses();
  struct PixelRect {
    GLint x0, y0, x1, y1;
    bool operator==(const PixelRect&) const = default;
  };
  // `clip`: only that part of the target is drawn (none: all of it).
  void DrawScreens(std::size_t firstRun, std::size_t endRun, const PixelRect* clip = nullptr);
  void UseScreenState(const PixelRect* clip);
  void PlanScreens(const ::DrawBatch& screens);
  bool PrepareLayer();
  void ReleaseLayer();
  void DrawLayer();
  void LayLayerOver();
  void CopyLayerAround(int x0, int y0, int x1, int y1);
  void CopyLayerRects(std::initializer_list<PixelRect> rects);
  static PixelRect ToPixels(const ScreenLayer::Bounds& b);  // whole pixels around it; all 0 when empty
  PixelRect OverBounds() const;  // what this frame draws over the layer, in whole pixels
  PixelRect LayerChangedPixels() const;  // where a rebuild draws the layer again, in whole pixels
  PixelRect ViewPixels() const;
  static GLuint ColourTexture(int width, int height, GLenum filter);
  static void ScissorTo(GLint x0, GLint y0, GLint x1, GLint y1);
  void UseLayerProgram(Program& p);  // with the screens' layer on the second texture unit
  void DrawFullScreenTriangle();
  void UploadPictures();
  bool PrepareSceneTarget(int width, int height);
  bool SceneTargetComplete();  // leaves a framebuffer of the view's bound
  int MaxSamples();
  bool ScreenMultisampled();
  void ReleaseSceneTarget();
  void PresentSceneTarget();

  bool _ready = false;
  bool _firstWaitPending = false;  // programs started and the first frame's wait for them still to come
  bool _programsStarted = false;
  bool _laterPending = false;  // StartLaterPrograms still to come
  std::string _programError;
  std::vector<GpuMesh> _meshes;
  Program _mesh, _effect, _text, _screen, _present, _layerPresent, _layerOver;
  // The mesh program made for each surface; a batch whose instances share one is drawn with it.
  static constexpr int SURFACES = SURFACE_TOON + 1;
  Program _meshFor[SURFACES];
  Program& MeshProgramFor(float surface);
  // A mesh batch split into runs of instances of one surface; false and the batch itself where
  // it has too many of them.
  bool SurfaceRuns(const ::DrawBatch& batch, std::vector<::DrawBatch>& runs) const;
  std::vector<::DrawBatch> _surfaceRuns;
  // The program for one of those runs: the surface's own, or the one that reads it from each
  // instance where the batch was left whole.
  Program& SurfaceRunProgram(bool mixed, const ::DrawBatch& run);
  // The screen program made for each kind of instance: text, pictures, then boxes by feature.
  static constexpr int SCREEN_PROGRAMS = 2 + 8;
  Program _screenFor[SCREEN_PROGRAMS];
  static int ScreenProgramIndex(const DrawInstance& instance);
  // This frame's batches written out as plain triangles (an empty range: drawn instanced), by
  // batch, and the screens' runs of one program each.
  GlPlainBatches _plain;
  std::vector<GlPlainBatches::Range> _plainRanges;
  struct ScreenRun {
    int program;
    ::DrawBatch batch;
    GlPlainBatches::Range plain;
  };
  std::vector<ScreenRun> _screenRuns;
  // The screens' instances drawn this frame, after the frame's own in the instance buffer: on a
  // rebuild the layer's (the first _layerRuns runs), then those drawn over the 3D view.
  std::vector<DrawInstance> _screenDraw;
  std::size_t _layerRuns = 0;
  bool _layerOn = false;
  ScreenLayer _layer;
  ScreenLayer::Use _layerUse = ScreenLayer::Use::NONE;
  GLuint _layerFbo = 0, _layerTexture = 0;
  int _layerWidth = 0, _layerHeight = 0;
  PixelRect _layerDrawn{};  // where this frame's rebuild drew the layer again (the part changed, or all of it)
  bool LayerShown() const { return _layerUse != ScreenLayer::Use::NONE; }
  // The kept screen (SetScreenKept): whether it holds the layer around _keptView as of the last
  // frame, with only _keptOver (last frame's moving instances; empty when x1 <= x0) drawn on it.
  bool _screenKept = false;
  bool _layerCopiedByDraw = false;
  bool _keptFresh = false;
  PixelRect _keptView{}, _keptOver{};
  GLuint _emptyVao = 0;  // the present pass draws without vertex inputs
  GLuint _instanceBuffer = 0;
  std::size_t _instanceCapacity = 0;
  GLuint _atlas = 0, _pictures = 0;
  RenderList _list;
  ScreenList _screens;
  RenderFrame _frame;
  Stats _stats;
  ViewportRect _viewport;

  // The size of what the 3D view draws into while a frame is drawn: the screen, or the view's
  // own buffer; 0 outside a frame (Graphics calls then mean the screen).
  int TargetWidth() const { return _targetWidth > 0 ? _targetWidth : Screen::Width(); }
  int TargetHeight() const { return _targetHeight > 0 ? _targetHeight : Screen::Height(); }
  int _targetWidth = 0, _targetHeight = 0;
  float _sceneScale = 1;
  bool _sceneBufferAlways = false;
  int _sceneSamples = 0;
  // The view's buffer: its colour is the texture drawn over the screen, or a multisampled
  // buffer resolved into that texture (through _resolveFbo).
  GLuint _sceneFbo = 0, _sceneColor = 0, _sceneDepth = 0, _resolveFbo = 0, _sceneTexture = 0;
  int _sceneFboWidth = 0, _sceneFboHeight = 0, _sceneFboSamples = -1;
  bool _sceneTargetFailed = false;
  // By samples (0 to 16): the largest view's buffer the driver has said it made complete.
  glm::ivec2 _sceneTargetProven[17] = {};
  void NoteTargetProven(int samples, glm::ivec2 size);
  bool TargetProven(int samples, int width, int height) const;
  // While the 3D view is drawn into its own buffer; and the camera rect for which that buffer
  // was last cleared whole (false: not since it was made).
  bool _viewOffscreen = false;
  bool _sceneFboCleared = false;
  ViewportRect _sceneFboClearedFor;
  GLint _maxSamples = 0;  // 0: not asked yet
  GLint _screenSamples = -1;  // the screen's own buffer's, -1 until asked: a copy cannot write to a multisampled one
  std::uint64_t _frameCount = 0;
};
