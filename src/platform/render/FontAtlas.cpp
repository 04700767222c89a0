// Building the distance atlas (stb_truetype) and laying out text on it.
#include "platform/render/FontAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/resources/Resources.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

struct FontAtlas::Info {
  stbtt_fontinfo font;
};

FontAtlas::~FontAtlas() = default;

namespace {
// Latin letters, digits and punctuation, and the few signs the game shows beyond them.
std::vector<std::uint32_t> Charset() {
  std::vector<std::uint32_t> cps;
  for (std::uint32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (std::uint32_t c : {0xD7u, 0xA9u, 0x2022u}) cps.push_back(c);  // multiplication sign, copyright, bullet
  return cps;
}
}  // namespace

std::uint32_t NextCodepoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char c = byte(pos++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || pos + extra > text.size()) return '?';
  std::uint32_t cp = c & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const unsigned char k = byte(pos);
    if ((k & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (k & 0x3F);
    ++pos;
  }
  return cp;
}

std::unique_ptr<FontAtlas> FontAtlas::FromTrueType(std::string bytes) {
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->_bytes = std::move(bytes);
  atlas->_info = std::make_unique<Info>();
  const auto* data = reinterpret_cast<const unsigned char*>(atlas->_bytes.data());
  if (atlas->_bytes.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
      !stbtt_InitFont(&atlas->_info->font, data, stbtt_GetFontOffsetForIndex(data, 0)))
    return atlas;
  stbtt_fontinfo& font = atlas->_info->font;
  atlas->_scale = stbtt_ScaleForPixelHeight(&font, static_cast<float>(PIXEL_HEIGHT));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  atlas->_ascent = ascent * atlas->_scale / PIXEL_HEIGHT;
  int x0, y0, x1, y1;
  atlas->_capHeight = stbtt_GetCodepointBox(&font, 'H', &x0, &y0, &x1, &y1) ? y1 * atlas->_scale / PIXEL_HEIGHT
                                                                              : atlas->_ascent * 0.85f;

  // Render every glyph's distances, then pack them on shelves.
  struct Bitmap {
    std::uint32_t cp;
    int glyph, w, h, xoff, yoff;
    unsigned char* pixels;
  };
  std::vector<Bitmap> bitmaps;
  constexpr unsigned char ON_EDGE = 128;
  const float distScale = static_cast<float>(ON_EDGE) / PADDING;
  for (std::uint32_t cp : Charset()) {
    const int g = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
    if (g == 0 && cp != ' ') continue;
    Bitmap b{cp, g, 0, 0, 0, 0, nullptr};
    b.pixels = stbtt_GetGlyphSDF(&font, atlas->_scale, g, PADDING, ON_EDGE, distScale, &b.w, &b.h, &b.xoff, &b.yoff);
    bitmaps.push_back(b);
  }
  constexpr int WIDTH = 512;
  int x = 1, y = 1, shelf = 0;
  std::vector<glm::ivec2> places(bitmaps.size());
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    if (x + bitmaps[i].w + 1 > WIDTH) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    places[i] = {x, y};
    x += bitmaps[i].w + 1;
    shelf = std::max(shelf, bitmaps[i].h);
  }
  int height = 64;
  while (height < y + shelf + 1) height *= 2;
  atlas->_width = WIDTH;
  atlas->_height = height;
  atlas->_pixels.assign(static_cast<std::size_t>(WIDTH) * height, 0);
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    const Bitmap& b = bitmaps[i];
    for (int row = 0; row < b.h; ++row)
      std::copy(b.pixels + row * b.w, b.pixels + (row + 1) * b.w,
                atlas->_pixels.begin() + (static_cast<std::size_t>(places[i].y + row) * WIDTH + places[i].x));
    Glyph glyph;
    glyph.codepoint = b.cp;
    glyph.glyphIndex = b.glyph;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, b.glyph, &advance, &bearing);
    glyph.advance = advance * atlas->_scale;
    // stb gives the top-left offset with y down; turn it into a box with y up from the baseline.
    glyph.offset = {static_cast<float>(b.xoff), static_cast<float>(-(b.yoff + b.h))};
    glyph.size = {static_cast<float>(b.w), static_cast<float>(b.h)};
    // The bitmap's first row is its top; v grows downwards in the atlas.
    glyph.uvMin = {static_cast<float>(places[i].x) / WIDTH, static_cast<float>(places[i].y + b.h) / height};
    glyph.uvMax = {static_cast<float>(places[i].x + b.w) / WIDTH, static_cast<float>(places[i].y) / height};
    atlas->_glyphs.push_back(glyph);
    if (b.pixels) stbtt_FreeSDF(b.pixels, nullptr);
  }
  std::sort(atlas->_glyphs.begin(), atlas->_glyphs.end(),
            [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
  atlas->_ok = !atlas->_glyphs.empty();
  return atlas;
}

const FontAtlas& FontAtlas::Default() {
  static const std::unique_ptr<FontAtlas> atlas = [] {
    auto bytes = Resources::LoadText("font");
    auto built = FromTrueType(bytes ? std::move(*bytes) : std::string());
    if (!built->Ok()) Log::Warning("The game's font is missing or unreadable; text is not drawn");
    return built;
  }();
  return *atlas;
}

const FontAtlas::Glyph* FontAtlas::Find(std::uint32_t codepoint) const {
  auto it = std::lower_bound(_glyphs.begin(), _glyphs.end(), codepoint,
                             [](const Glyph& g, std::uint32_t cp) { return g.codepoint < cp; });
  return it != _glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

float FontAtlas::Kern(const Glyph& a, const Glyph& b) const {
  return stbtt_GetGlyphKernAdvance(&_info->font, a.glyphIndex, b.glyphIndex) * _scale;
}

float FontAtlas::LayoutImpl(std::string_view text, float height, std::vector<GlyphQuad>* out) const {
  if (!_ok || text.empty()) return 0.0f;
  const float unit = height / PIXEL_HEIGHT;
  const std::size_t first = out ? out->size() : 0;
  float pen = 0;
  const Glyph* prev = nullptr;
  for (std::size_t pos = 0; pos < text.size();) {
    const Glyph* g = Find(NextCodepoint(text, pos));
    if (!g) g = Find('?');
    if (!g) continue;
    if (prev) pen += Kern(*prev, *g);
    if (out && g->size.x > 0)
      out->push_back({glm::vec2(pen, 0) + g->offset, glm::vec2(pen, 0) + g->offset + g->size, g->uvMin, g->uvMax});
    pen += g->advance;
    prev = g;
  }
  const float width = pen * unit;
  if (out) {
    // Centre the line on its anchor: half the width to the left, half the cap height down.
    const glm::vec2 shift{-0.5f * pen, -0.5f * _capHeight * PIXEL_HEIGHT};
    for (std::size_t i = first; i < out->size(); ++i) {
      (*out)[i].min = ((*out)[i].min + shift) * unit;
      (*out)[i].max = ((*out)[i].max + shift) * unit;
    }
  }
  return width;
}

float FontAtlas::Layout(std::string_view text, float height, std::vector<GlyphQuad>& out) const {
  return LayoutImpl(text, height, &out);
}

float FontAtlas::Measure(std::string_view text, float height) const { return LayoutImpl(text, height, nullptr); }
