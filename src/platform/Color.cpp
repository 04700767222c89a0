// Colour equality and hex parsing.
#include "platform/Color.h"

bool ColorEquals(const Color& x, const Color& y) {
  const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
  // The squared distance is compared, which saves a square root: the limit is a distance of
  // 0.00001. One 8-bit step in a channel, 1/255 or about 0.004, is far past it, so neighbouring
  // colours stay different.
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool TryParseHtmlColor(std::string_view text, Color& out) {
  if (text.size() < 2 || text[0] != '#') return false;
  const std::string_view digits = text.substr(1);
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  int values[8];
  for (std::size_t i = 0; i < n; ++i) {
    values[i] = HexDigit(digits[i]);
    if (values[i] < 0) return false;
  }
  // Alpha stays 1 when the text has only three channels, so "#fff" is opaque.
  float channel[4] = {0, 0, 0, 1};
  const bool shortForm = n <= 4;
  const std::size_t channels = shortForm ? n : n / 2;
  for (std::size_t c = 0; c < channels; ++c) {
    // A short digit counts as itself written twice: "8" gives 8 * 17 = 136, the same as "88".
    const int v = shortForm ? values[c] * 17 : values[2 * c] * 16 + values[2 * c + 1];
    channel[c] = static_cast<float>(v) / 255.0f;
  }
  out = Color(channel[0], channel[1], channel[2], channel[3]);
  return true;
}
