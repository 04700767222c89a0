// Window and context creation.
#include "platform/backend/sdl/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstring>

// Opens a GLES 3.0 window, reports its sizes and renderer, and turns pointer positions into pixels
// counted from the lower left. Open must succeed before the size queries, SoftwareRenderer or Swap
// are used, since they work on its window and current context. Teardown goes backwards, context,
// window, then video subsystem, and skips whatever Open never reached.
SdlWindow::~SdlWindow() {
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(_window);
  if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const Options& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  _sdlStarted = true;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  // The sample count belongs to the window's pixel format, so a pass that ends without a context
  // destroys its window and the second pass builds a new one with no multisampling.
  for (int samples : {options.samples, 0}) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    _window = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!_window) continue;
    _context = SDL_GL_CreateContext(_window);
    if (_context) {
      _samples = samples;
      // The new context is already current, so its renderer can be asked for. With 4 samples on
      // llvmpipe, and multisampleInSoftware off, the context is dropped and the loop goes on to 0.
      if (samples == 0 || options.multisampleInSoftware || !SoftwareRenderer()) break;
      SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
      _context = nullptr;
    }
    SDL_DestroyWindow(_window);
    _window = nullptr;
  }
  if (!_window || !_context) {
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return true;
}

bool SdlWindow::SoftwareRenderer() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
    if (std::strstr(name, soft)) return true;
  return false;
}

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }
void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }
glm::vec2 WindowPointToScreen(glm::vec2 p, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // The floor of 1 keeps a zero window size from dividing by zero. A 540x960 window with a
  // 1080x1920 drawable scales by 2, so a click at (0, 0) gives (1, 1919).
  const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
  // The middle of the window unit, so a click lands on the pixel under it on any density.
  return {(p.x + 0.5f) * scale.x, static_cast<float>(drawableSize.y) - (p.y + 0.5f) * scale.y};
}

glm::vec2 TouchPointToScreen(glm::vec2 touch, glm::ivec2 drawableSize) {
  return {touch.x * static_cast<float>(drawableSize.x), (1.0f - touch.y) * static_cast<float>(drawableSize.y)};
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(_window); }
