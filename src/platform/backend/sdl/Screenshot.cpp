// PNG writing for --screenshot, with stb_image_write.
#include <string>

#include "platform/backend/sdl/SdlWindow.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

// Encodes four-byte RGBA pixels as a PNG at the path; an empty size or null pixels give false
// before anything is written.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}
