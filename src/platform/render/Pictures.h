// The pictures screen images show (UIImage::picture), painted in code at start-up into one RGBA
// atlas: white shapes, shaded in greys, that the image's colour tints. Two kinds:
//   icons     "gear", "home", "restart", "play", "next", "close", "undo", "hint": a white sign drawn on a
//             button face in the image's colour (the face takes the image's corner radius);
//   pictures  "coin", "meeple", "glow", "emoji_happy", "emoji_cool", "emoji_love", "emoji_wow",
//             "emoji_laugh", "hand": the picture itself, tinted (a white tint keeps its own colours).
// "scoreBoard" is no bitmap: it is drawn as a framed panel. Unknown names draw a plain panel.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

struct PictureInfo {
  std::string name;
  glm::vec4 uv{0.0f};  // u0, v0, u1, v1 in the atlas (v0 at the picture's bottom)
  bool icon = false;
};

class Pictures {
 public:
  static constexpr int CELL = 128;

  static const Pictures& Default();
  // Null for a name that has no bitmap.
  const PictureInfo* Find(std::string_view name) const;
  bool IsFramedPanel(std::string_view name) const { return name == "scoreBoard"; }

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }  // RGBA, first row on top

 private:
  Pictures();
  int _width = 0, _height = 0;
  std::vector<std::uint8_t> _pixels;
  std::vector<PictureInfo> _pictures;
};
