// Colours as four floats, their equality and the hex text form of the level document.
#pragma once
#include <string_view>

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // This colour moved `toWhite` of the way to white, its alpha kept.
  constexpr Color Lightened(float toWhite) const {
    return {r + (1.0f - r) * toWhite, g + (1.0f - g) * toWhite, b + (1.0f - b) * toWhite, a};
  }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Equal when the summed squared differences of the four channels are below 1e-10.
bool ColorEquals(const Color& x, const Color& y);

// Parses "#" followed by 3, 4, 6 or 8 hex digits (RGB, RGBA, RRGGBB, RRGGBBAA).
// Returns false and leaves `out` untouched for anything else.
bool TryParseHtmlColor(std::string_view text, Color& out);
