// The atlas: cells laid out in registration order, eight to a row, painted pixel by pixel
// through the game's painters.
#include "platform/render/PictureAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/Assert.h"

namespace {
constexpr int PER_ROW = 8;

struct Registered {
  std::vector<PictureInfo> pictures;
  std::vector<PictureAtlas::Painter> painters;
  std::vector<std::string> framedPanels;
  bool used = false;
};
// Content for the whole run, as the atlas made from it is: process resets leave it in place.
Registered& Registry() {
  static Registered registered;
  return registered;
}
}  // namespace

void PictureAtlas::Register(std::string name, bool icon, Painter paint) {
  Registered& r = Registry();
  MM_ASSERT(!r.used && "register every picture before the atlas is first used (the game's RegisterArt at start)");
  for (const PictureInfo& p : r.pictures)
    if (p.name == name) return;
  PictureInfo info;
  info.name = std::move(name);
  info.icon = icon;
  r.pictures.push_back(std::move(info));
  r.painters.push_back(std::move(paint));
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
  _painted.assign(_pictures.size(), false);
}

void PictureAtlas::Paint(std::size_t e) const {
  if (_painted[e]) return;
  _painted[e] = true;
  const int cx = static_cast<int>(e % PER_ROW) * CELL, cy = static_cast<int>(e / PER_ROW) * CELL;
  const float pixel = 1.0f / CELL;
  for (int y = 0; y < CELL; ++y)
    for (int x = 0; x < CELL; ++x) {
      // Cell coordinates with y up; the atlas row y counts from the top.
      const glm::vec4 c = _painters[e]({(x + 0.5f) * pixel, 1.0f - (y + 0.5f) * pixel});
      std::uint8_t* out = &_pixels[((static_cast<std::size_t>(cy + y) * _width) + cx + x) * 4];
      for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
    }
  _newlyPainted.push_back({cx, cy});
}

bool PictureAtlas::PaintNext() const {
  // Pictures are only ever painted, never unpainted: the ones before the cursor stay done.
  for (; _nextUnpainted < _painted.size(); ++_nextUnpainted)
    if (!_painted[_nextUnpainted]) {
      Paint(_nextUnpainted);
      return true;
    }
  return false;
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
      Paint(i);
      return &_pictures[i];
    }
  return nullptr;
}

bool PictureAtlas::IsFramedPanel(std::string_view name) const {
  return std::find(_framedPanels.begin(), _framedPanels.end(), name) != _framedPanels.end();
}
