// A window with a GLES 3.0 context, shared by the game's backend, the render tests and the
// render benchmark. Asks for 4x multisampling and falls back to none where it is not offered.
#pragma once
#include <glm/glm.hpp>
#include <string>

struct SDL_Window;

class SdlWindow {
 public:
  struct Options {
    int width = 540, height = 960;
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
    int samples = 4;  // multisampling asked for; 0 for none
    // A software rasterizer pays for multisampling with half its frame rate: drop it there,
    // unless the frames are for keeping (screenshots).
    bool multisampleInSoftware = false;
    const char* title = "Meeple Muster";
  };
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False and `error` when there is no display or no GLES 3.0 context to be had.
  bool Open(const Options& options, std::string& error);
  SDL_Window* Handle() const { return _window; }
  // The drawable size in pixels (larger than the window size on high-density screens).
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  int Samples() const { return _samples; }
  // True when GL runs on the CPU (llvmpipe, softpipe, SwiftShader).
  bool SoftwareRenderer() const;
  void Swap();

 private:
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  int _samples = 0;
  bool _sdlStarted = false;
};

// A point in window coordinates (origin top left, window units) to screen pixels (origin lower
// left, drawable pixels), for a window of `windowSize` whose drawable is `drawableSize`.
glm::vec2 WindowPointToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);
// A touch (fractions of the window, origin top left) to screen pixels.
glm::vec2 TouchPointToScreen(glm::vec2 touch, glm::ivec2 drawableSize);

// Writes rows of RGBA bytes (top row first) as a PNG file.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba);
