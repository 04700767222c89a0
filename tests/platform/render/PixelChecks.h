// Reading rendered frames in tests: pixels by hue, so checks survive light and shade.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Color.h"

namespace pixels {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
  const std::uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

struct Hsv {
  float h, s, v;  // degrees, 0..1, 0..1
};

inline Hsv ToHsv(float r, float g, float b) {
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  float h = 0;
  if (d > 1e-6f) {
    if (mx == r)
      h = 60.0f * std::fmod((g - b) / d, 6.0f);
    else if (mx == g)
      h = 60.0f * ((b - r) / d + 2.0f);
    else
      h = 60.0f * ((r - g) / d + 4.0f);
  }
  if (h < 0) h += 360.0f;
  return {h, mx > 0 ? d / mx : 0.0f, mx};
}

inline float HueDistance(float a, float b) {
  const float d = std::abs(a - b);
  return std::min(d, 360.0f - d);
}

// Pixels in the rectangle [x0, x1) x [y0, y1) (top-left origin) whose hue is within `hueTolerance`
// of `c`'s and that are clearly coloured (saturation and value above the floors).
inline int CountHue(const Image& img, const Color& c, int x0, int y0, int x1, int y1, float hueTolerance = 10.0f,
                    float minSaturation = 0.35f, float minValue = 0.2f) {
  const Hsv target = ToHsv(c.r, c.g, c.b);
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      const auto* p = img.At(x, y);
      const Hsv h = ToHsv(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
      if (h.s >= minSaturation && h.v >= minValue && HueDistance(h.h, target.h) <= hueTolerance) ++n;
    }
  return n;
}

// Pixels equal to `c` within `tolerance` per channel (0..255).
inline int CountExact(const Image& img, const Color& c, int x0, int y0, int x1, int y1, int tolerance = 3) {
  const int r = static_cast<int>(std::lround(c.r * 255)), g = static_cast<int>(std::lround(c.g * 255)),
            b = static_cast<int>(std::lround(c.b * 255));
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      const auto* p = img.At(x, y);
      if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance) ++n;
    }
  return n;
}

}  // namespace pixels
