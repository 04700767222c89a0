// The pictures screen images show (UIImage::picture), painted in code into one RGBA atlas, each
// when it is first asked for (or in a spare moment before: PaintNext), so start-up paints only
// what the first screen shows: white shapes, shaded in greys, that the image's colour tints. Two kinds:
//   icons     "gear", "home", "restart", "play", "next", "close", "undo", "hint": a white sign
//             drawn on a button face in the image's colour (the face takes the image's corner radius);
//   pictures  "coin", "meeple", "glow", "emoji_happy", "emoji_cool", "emoji_love", "emoji_wow",
//             "emoji_laugh", "hand": the picture itself, tinted (a white tint keeps its own colours).
// "scoreBoard" is no bitmap: it is drawn as a framed panel. Unknown names draw a plain panel.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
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
  // Null for a name that has no bitmap. The picture is painted first if it is not yet.
  const PictureInfo* Find(std::string_view name) const;
  bool IsFramedPanel(std::string_view name) const { return name == "scoreBoard"; }
  // Paints one picture no one has asked for yet; false once every picture is painted.
  bool PaintNext() const;
  // The top-left corners (atlas pixels) of the cells painted since the last call, for the
  // renderer to send on to its texture.
  std::vector<glm::ivec2> TakePainted() const;

  int Width() const { return _width; }
  int Height() const { return _height; }
  // RGBA, first row on top; a cell not yet painted is transparent.
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

  ~Pictures();

 private:
  Pictures();
  struct Layers;
  void Paint(std::size_t index) const;

  int _width = 0, _height = 0;
  std::vector<PictureInfo> _pictures;
  std::unique_ptr<Layers> _layers;  // how each picture is painted
  // Painting on demand changes what a const atlas holds, never what it means.
  mutable std::vector<std::uint8_t> _pixels;
  mutable std::vector<bool> _painted;
  mutable std::size_t _nextUnpainted = 0;  // PaintNext's place: every picture before it is painted
  mutable std::vector<glm::ivec2> _newlyPainted;
};
