// The atlas: cells laid out in registration order, eight to a row, painted pixel by pixel
// through the game's painters.
#include "platform/render/PictureAtlas.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Assert.h"

namespace {
constexpr int PER_ROW = 8;
// How long PaintNext goes on painting, after its first band.
constexpr std::chrono::microseconds PAINT_NEXT_TIME{2000};
// The sides of the blocks a uniform painter is asked about, in atlas pixels: a block it cannot
// vouch for is asked about in quarters, down to the smallest.
constexpr int LARGEST_BLOCK = 16, SMALLEST_BLOCK = 4;

struct Registered {
  std::vector<PictureInfo> pictures;
  std::vector<PictureAtlas::Painter> painters;
  std::vector<PictureAtlas::Uniform> uniforms;
  std::vector<std::string> framedPanels;
  bool used = false;
};
// Content for the whole run, as the atlas made from it is: process resets leave it in place.
Registered& Registry() {
  static Registered registered;
  return registered;
}

void StoreColour(const glm::vec4& c, std::uint8_t* out) {
  for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
}

// Paints the block of `size` pixels at (bx, by) of a cell whose top-left pixel is `cell`, rows
// `stride` bytes apart. A block the uniform test vouches for takes the colour at its middle: the
// start-up paints the pictures its first screen shows, and most of a picture's pixels lie well
// inside or outside its shapes.
void PaintBlock(const PictureAtlas::Painter& paint, const PictureAtlas::Uniform* uniform, std::uint8_t* cell,
                std::size_t stride, int bx, int by, int size) {
  constexpr float PIXEL = 1.0f / PictureAtlas::CELL;
  if (uniform) {
    const glm::vec2 middle{(bx + size * 0.5f) * PIXEL, 1.0f - (by + size * 0.5f) * PIXEL};
    // From the block's middle to its farthest pixel centre.
    const float reach = (size - 1) * 0.5f * std::sqrt(2.0f) * PIXEL;
    if ((*uniform)(middle, reach)) {
      std::uint8_t rgba[4];
      StoreColour(paint(middle), rgba);
      for (int y = by; y < by + size; ++y)
        for (int x = bx; x < bx + size; ++x) std::copy(rgba, rgba + 4, cell + y * stride + x * 4);
      return;
    }
    if (size > SMALLEST_BLOCK) {
      const int half = size / 2;
      for (int q = 0; q < 4; ++q) PaintBlock(paint, uniform, cell, stride, bx + q % 2 * half, by + q / 2 * half, half);
      return;
    }
  }
  for (int y = by; y < by + size; ++y)
    for (int x = bx; x < bx + size; ++x)
      // Cell coordinates with y up; the atlas row y counts from the top.
      StoreColour(paint({(x + 0.5f) * PIXEL, 1.0f - (y + 0.5f) * PIXEL}), cell + y * stride + x * 4);
}

// One row of the largest blocks across the cell, `band` counted from the top.
void PaintBand(const PictureAtlas::Painter& paint, const PictureAtlas::Uniform* uniform, std::uint8_t* cell,
               std::size_t stride, int band) {
  for (int bx = 0; bx < PictureAtlas::CELL; bx += LARGEST_BLOCK)
    PaintBlock(paint, uniform, cell, stride, bx, band * LARGEST_BLOCK, LARGEST_BLOCK);
}
constexpr int BANDS = PictureAtlas::CELL / LARGEST_BLOCK;

void PaintCell(const PictureAtlas::Painter& paint, const PictureAtlas::Uniform* uniform, std::uint8_t* cell,
               std::size_t stride) {
  for (int band = 0; band < BANDS; ++band) PaintBand(paint, uniform, cell, stride, band);
}
}  // namespace

void PictureAtlas::Register(std::string name, bool icon, Painter paint, Uniform uniform) {
  Registered& r = Registry();
  MM_ASSERT(!r.used && "register every picture before the atlas is first used (the game's RegisterArt at start)");
  for (const PictureInfo& p : r.pictures)
    if (p.name == name) return;
  PictureInfo info;
  info.name = std::move(name);
  info.icon = icon;
  r.pictures.push_back(std::move(info));
  r.painters.push_back(std::move(paint));
  r.uniforms.push_back(std::move(uniform));
}

void PictureAtlas::RegisterFramedPanel(std::string name) {
  Registered& r = Registry();
  MM_ASSERT(!r.used && "register every framed panel before the atlas is first used");
  r.framedPanels.push_back(std::move(name));
}

PictureAtlas::PictureAtlas() {
  Registered& r = Registry();
  r.used = true;
  _pictures = r.pictures;
  _painters = r.painters;
  _uniforms = r.uniforms;
  _framedPanels = r.framedPanels;
  _width = PER_ROW * CELL;
  const int rows = (static_cast<int>(_pictures.size()) + PER_ROW - 1) / PER_ROW;
  _height = 1;
  while (_height < rows * CELL) _height *= 2;
  _pixelBytes = static_cast<std::size_t>(_width) * _height * 4;
  _pixels = std::make_unique<std::uint8_t[]>(_pixelBytes);
  for (std::size_t e = 0; e < _pictures.size(); ++e) {
    const int cx = static_cast<int>(e % PER_ROW) * CELL, cy = static_cast<int>(e / PER_ROW) * CELL;
    // Rows are stored top first and uploaded as is, so the cell's top row is at its smaller v.
    _pictures[e].uv = {static_cast<float>(cx) / _width, static_cast<float>(cy + CELL) / _height,
                       static_cast<float>(cx + CELL) / _width, static_cast<float>(cy) / _height};
  }
  _bandsPainted.assign(_pictures.size(), 0);
}

void PictureAtlas::Paint(std::size_t e, int bands) const {
  // A picture begun by PaintNext goes on from the band it reached.
  int& done = _bandsPainted[e];
  if (done == BANDS) return;
  const int cx = static_cast<int>(e % PER_ROW) * CELL, cy = static_cast<int>(e / PER_ROW) * CELL;
  const Uniform* uniform = _uniforms[e] ? &_uniforms[e] : nullptr;
  std::uint8_t* cell = &_pixels[(static_cast<std::size_t>(cy) * _width + cx) * 4];
  for (const int end = std::min(BANDS, done + bands); done < end; ++done)
    PaintBand(_painters[e], uniform, cell, static_cast<std::size_t>(_width) * 4, done);
  if (done < BANDS) return;
  _newlyPainted.push_back({cx, cy});
}

std::vector<std::uint8_t> PictureAtlas::PaintAlone(std::string_view name, bool uniformBlocks) {
  const Registered& r = Registry();
  std::vector<std::uint8_t> rgba;
  for (std::size_t i = 0; i < r.pictures.size(); ++i)
    if (r.pictures[i].name == name) {
      rgba.resize(static_cast<std::size_t>(CELL) * CELL * 4);
      const Uniform* uniform = uniformBlocks && r.uniforms[i] ? &r.uniforms[i] : nullptr;
      PaintCell(r.painters[i], uniform, rgba.data(), static_cast<std::size_t>(CELL) * 4);
    }
  return rgba;
}

bool PictureAtlas::PaintNext() const {
  // Pictures are only ever painted, never unpainted: the ones before the cursor stay done. A
  // band at a time, for a share of a frame: a whole picture took a phone's frame up to 30 ms,
  // and the frame came late.
  const auto start = std::chrono::steady_clock::now();
  bool painted = false;
  for (; _nextUnpainted < _bandsPainted.size(); ++_nextUnpainted) {
    while (_bandsPainted[_nextUnpainted] < BANDS) {
      if (painted && std::chrono::steady_clock::now() - start > PAINT_NEXT_TIME) return true;
      Paint(_nextUnpainted, 1);
      painted = true;
    }
  }
  return painted;
}

std::vector<glm::ivec2> PictureAtlas::TakePainted() const {
  std::vector<glm::ivec2> out;
  out.swap(_newlyPainted);
  return out;
}

const PictureAtlas& PictureAtlas::Default() {
  static const PictureAtlas atlas;
  return atlas;
}

const PictureInfo* PictureAtlas::Find(std::string_view name) const {
  for (std::size_t i = 0; i < _pictures.size(); ++i)
    if (_pictures[i].name == name) {
      Paint(i, BANDS);
      return &_pictures[i];
    }
  return nullptr;
}

bool PictureAtlas::IsFramedPanel(std::string_view name) const {
  return std::find(_framedPanels.begin(), _framedPanels.end(), name) != _framedPanels.end();
}
