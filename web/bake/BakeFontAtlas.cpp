// Bakes the game's font into the distance atlas the browser build ships in its place, so the page
// neither downloads the font nor computes distances before its first frame. The build runs it
// with the host's compiler (cmake/WebBake.cmake):   bake-font-atlas FONT.ttf OUT [DISTANCE_BITS]
// DISTANCE_BITS (1 to 8, default 8) rounds the distances to that many bits before they are stored.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/render/FontAtlas.h"

// The tool embeds no resources: the atlas is made from the file named on its command line.
namespace mm::embedded {
struct Entry {
  const char* name;
  const unsigned char* data;
  const std::size_t* size;
};
extern const Entry table[] = {{nullptr, nullptr, nullptr}};
}  // namespace mm::embedded

namespace {
bool ReadFile(const char* path, std::string& out) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) out.append(buffer, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// Written beside the target and renamed over it, so a failed run never leaves half an atlas.
bool WriteFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !ok) {
    std::remove(temporary.c_str());
    return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}
}  // namespace

int main(int argc, char** argv) {
  int bits = 8;
  if (argc == 4) {
    const char* arg = argv[3];
    bits = std::strlen(arg) == 1 && arg[0] >= '1' && arg[0] <= '8' ? arg[0] - '0' : 0;
  }
  if ((argc != 3 && argc != 4) || bits == 0) {
    std::fprintf(stderr, "usage: bake-font-atlas FONT.ttf OUT [DISTANCE_BITS, 1 to 8]\n");
    return 2;
  }
  std::string font;
  if (!ReadFile(argv[1], font)) {
    std::fprintf(stderr, "bake-font-atlas: cannot read the font \"%s\"\n", argv[1]);
    return 1;
  }
  auto atlas = FontAtlas::FromTrueType(std::move(font));
  if (!atlas->Ok()) {
    std::fprintf(stderr, "bake-font-atlas: \"%s\" is not a font the game can use\n", argv[1]);
    return 1;
  }
  atlas->KeepDistanceBits(bits);
  const std::string bytes = atlas->Serialize();
  // The round trip must give the same atlas, or the page would show something else.
  const auto back = FontAtlas::FromSerialized(bytes);
  if (!back->Ok() || back->Pixels() != atlas->Pixels()) {
    std::fprintf(stderr, "bake-font-atlas: the baked atlas does not read back\n");
    return 1;
  }
  if (!WriteFile(argv[2], bytes)) {
    std::fprintf(stderr, "bake-font-atlas: cannot write \"%s\"\n", argv[2]);
    return 1;
  }
  return 0;
}
