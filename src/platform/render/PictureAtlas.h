// The pictures screen images show (UIImage::picture), painted on the CPU into one RGBA atlas of
// square cells, each when it is first asked for (or in a spare moment before: PaintNext), so
// start-up paints only what the first screen shows. The game registers each picture at start:
// its name, whether it is an icon (a sign drawn on a button face in the image's colour, the face
// taking the image's corner radius) and the function that paints it. Names registered as framed
// panels are no bitmap: the screen list draws them as a framed panel.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Callback.h"

struct PictureInfo {
  std::string name;
  glm::vec4 uv{0.0f};  // u0, v0, u1, v1 in the atlas (v0 at the picture's bottom)
  bool icon = false;
};

class PictureAtlas {
 public:
  static constexpr int CELL = 128;

  // The colour at a point of the cell (0..1 across, y up), straight (not premultiplied) RGBA.
  using Painter = Callback<glm::vec4(glm::vec2 p)>;
  // Whether the painter gives one and the same colour everywhere within `radius` of `centre`
  // (cell units): such a block of the cell is painted from one call. It may answer false
  // whenever it cannot tell; a true must hold exactly.
  using Uniform = Callback<bool(glm::vec2 centre, float radius)>;

  // Registers a picture before the atlas is first used; a name registered twice keeps the first.
  static void Register(std::string name, bool icon, Painter paint, Uniform uniform = {});
  static void RegisterFramedPanel(std::string name);

  static const PictureAtlas& Default();
  // Null for a name that has no bitmap. The picture is painted first if it is not yet.
  const PictureInfo* Find(std::string_view name) const;
  bool IsFramedPanel(std::string_view name) const;
  // Paints pictures no one has asked for yet, for about two milliseconds (a part of a picture at
  // least); false once every picture is painted.
  bool PaintNext() const;
  // A registered picture painted into a cell of its own (CELL x CELL RGBA, first row on top),
  // with or without its uniform blocks painted from one call: the two must be the same bytes.
  static std::vector<std::uint8_t> PaintAlone(std::string_view name, bool uniformBlocks);
  // The top-left corners (atlas pixels) of the cells painted since the last call, for the
  // renderer to send on to its texture.
  std::vector<glm::ivec2> TakePainted() const;

  int Width() const { return _width; }
  int Height() const { return _height; }
  // RGBA, first row on top; a cell not yet painted is transparent.
  std::span<const std::uint8_t> Pixels() const { return {_pixels.get(), _pixelBytes}; }

 private:
  PictureAtlas();
  // Paints up to `bands` more rows of blocks of the picture, finishing it when none are left.
  void Paint(std::size_t index, int bands) const;

  int _width = 0, _height = 0;
  std::vector<PictureInfo> _pictures;
  std::vector<Painter> _painters;  // by picture
  std::vector<Uniform> _uniforms;  // by picture; empty where the painter cannot tell
  std::vector<std::string> _framedPanels;
  // Painting on demand changes what a const atlas holds, never what it means.
  // Zeroed in one go when made: a vector fills its bytes one by one, which the page's start-up
  // tier of WebAssembly takes tens of milliseconds over for the whole atlas.
  mutable std::unique_ptr<std::uint8_t[]> _pixels;
  std::size_t _pixelBytes = 0;
  mutable std::vector<int> _bandsPainted;  // by picture: rows of blocks painted so far
  mutable std::size_t _nextUnpainted = 0;  // PaintNext's place: every picture before it is painted
  mutable std::vector<glm::ivec2> _newlyPainted;
};
