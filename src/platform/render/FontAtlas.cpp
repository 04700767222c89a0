// Building the distance atlas (stb_truetype) and laying out text on it.
#include "platform/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <tuple>

#include "platform/Log.h"
#include "platform/render/DistanceCoder.h"
#include "platform/resources/Resources.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

struct FontAtlas::Info {
  stbtt_fontinfo font;
};

FontAtlas::~FontAtlas() = default;

namespace {
// Latin letters, digits and the punctuation of plain sentences: what the game's texts use. Each
// letter is a share of the page's download, so the signs no text shows (# $ @ [ \ ] ^ _ ` { | } ~)
// stay out; a text that uses one shows '?' (a test holds the game's texts to this set).
constexpr char CHARSET[] =
    " !\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
std::vector<std::uint32_t> Charset() { return {std::begin(CHARSET), std::end(CHARSET) - 1}; }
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

namespace {
constexpr char MAGIC[8] = {'M', 'M', 'F', 'A', 'T', 'L', 'S', '4'};

template <typename T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Reads values in order from a serialized atlas; once short, every later read fails too.
struct Reader {
  std::string_view bytes;
  bool ok = true;
  template <typename T>
  T Get() {
    T value{};
    if (!ok || bytes.size() < sizeof(T)) {
      ok = false;
      return value;
    }
    std::memcpy(&value, bytes.data(), sizeof(T));
    bytes.remove_prefix(sizeof(T));
    return value;
  }
  // `count` values of `size` bytes, written by PutPlanes.
  std::vector<std::uint32_t> GetPlanes(std::size_t count, int size) {
    std::vector<std::uint32_t> column;
    if (!ok || bytes.size() / size < count) {
      ok = false;
      return column;
    }
    column.assign(count, 0);
    for (int plane = 0; plane < size; ++plane)
      for (std::size_t i = 0; i < count; ++i)
        column[i] |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[plane * count + i])) << (8 * plane);
    bytes.remove_prefix(size * count);
    return column;
  }
};

// A glyph's box is whole pixels and its advance and kerning whole font units, so they are stored
// as such: a tenth of the bytes of floats, and read back to the very same floats. Each field is a
// column, written a byte plane at a time (all the low bytes, then the high ones): alike bytes sit
// together, which the page's gzip packs into a quarter less.
enum GlyphField { GLYPH_X, GLYPH_Y, GLYPH_W, GLYPH_H, GLYPH_ATLAS_X, GLYPH_ATLAS_Y, GLYPH_ADVANCE, GLYPH_FIELDS };

void PutPlanes(std::string& out, const std::vector<std::uint32_t>& column, int bytes) {
  for (int plane = 0; plane < bytes; ++plane)
    for (const std::uint32_t v : column) out.push_back(static_cast<char>((v >> (8 * plane)) & 0xFF));
}
bool Whole(float value, std::int16_t& out) {
  if (!(value >= -32768.0f && value <= 32767.0f)) return false;
  out = static_cast<std::int16_t>(std::lround(value));
  return static_cast<float>(out) == value;
}
// `value` as whole font units of `scale` pixels each, when it is exactly that.
bool Units(float value, float scale, std::int16_t& out) {
  const float units = value / scale;
  if (!(units >= -32768.0f && units <= 32767.0f)) return false;
  out = static_cast<std::int16_t>(std::lround(units));
  return out * scale == value;
}
}  // namespace

std::string FontAtlas::Serialize() const {
  std::string out(MAGIC, sizeof(MAGIC));
  Put(out, static_cast<std::int32_t>(_width));
  Put(out, static_cast<std::int32_t>(_height));
  Put(out, _scale);
  Put(out, _ascent);
  Put(out, _capHeight);
  Put(out, static_cast<std::uint32_t>(_glyphs.size()));
  std::vector<std::uint32_t> codepoints, fields[GLYPH_FIELDS];
  for (const Glyph& g : _glyphs) {
    std::int16_t v[GLYPH_FIELDS] = {}, top = 0;
    if (!Whole(g.offset.x, v[GLYPH_X]) || !Whole(g.offset.y, v[GLYPH_Y]) || !Whole(g.size.x, v[GLYPH_W]) ||
        !Whole(g.size.y, v[GLYPH_H]) || !Whole(g.uvMin.x * _width, v[GLYPH_ATLAS_X]) ||
        !Whole(g.uvMax.y * _height, v[GLYPH_ATLAS_Y]) || !Whole(g.uvMin.y * _height, top) ||
        top != v[GLYPH_ATLAS_Y] + v[GLYPH_H] || !Units(g.advance, _scale, v[GLYPH_ADVANCE]))
      return {};
    codepoints.push_back(g.codepoint);
    for (int f = 0; f < GLYPH_FIELDS; ++f) fields[f].push_back(static_cast<std::uint16_t>(v[f]));
  }
  PutPlanes(out, codepoints, 4);
  for (const auto& column : fields) PutPlanes(out, column, 2);
  std::vector<KernPair> kerning = _kerning;
  if (_info)
    for (const Glyph& a : _glyphs)
      for (const Glyph& b : _glyphs)
        if (const float k = Kern(a, b); k != 0.0f) kerning.push_back({a.codepoint, b.codepoint, k});
  Put(out, static_cast<std::uint32_t>(kerning.size()));
  const auto index = [&](std::uint32_t codepoint) {
    return static_cast<std::uint16_t>(Find(codepoint) - _glyphs.data());
  };
  // The pairs come by first letter, so the first letters are stored as a count of pairs each;
  // then the second letters and the advances, as columns.
  std::vector<std::uint32_t> counts(_glyphs.size(), 0), seconds, advances;
  for (const KernPair& k : kerning) {
    std::int16_t units = 0;
    if (!Find(k.first) || !Find(k.second) || !Units(k.advance, _scale, units)) return {};
    ++counts[index(k.first)];
    seconds.push_back(index(k.second));
    advances.push_back(static_cast<std::uint16_t>(units));
  }
  PutPlanes(out, counts, 2);
  PutPlanes(out, seconds, 2);
  PutPlanes(out, advances, 2);
  // Distances rounded to fewer bits (KeepDistanceBits) are stored without their empty low bits.
  int shift = 7;
  for (const std::uint8_t p : _pixels)
    while (shift > 0 && p % (1 << shift) != 0) --shift;
  Put(out, static_cast<std::uint8_t>(shift));
  std::vector<std::uint8_t> levels(_pixels.size());
  for (std::size_t i = 0; i < _pixels.size(); ++i) levels[i] = static_cast<std::uint8_t>(_pixels[i] >> shift);
  const std::string coded = EncodeDistances(levels.data(), _width, _height);
  Put(out, static_cast<std::uint32_t>(coded.size()));
  return out + coded;
}

std::unique_ptr<FontAtlas> FontAtlas::FromSerialized(std::string_view bytes) {
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  if (bytes.size() < sizeof(MAGIC) || std::memcmp(bytes.data(), MAGIC, sizeof(MAGIC)) != 0) return atlas;
  Reader in{bytes.substr(sizeof(MAGIC))};
  const std::int32_t width = in.Get<std::int32_t>(), height = in.Get<std::int32_t>();
  atlas->_scale = in.Get<float>();
  atlas->_ascent = in.Get<float>();
  atlas->_capHeight = in.Get<float>();
  const std::uint32_t glyphs = in.Get<std::uint32_t>();
  // Sizes are checked against what is left before anything is reserved.
  if (!in.ok || width <= 0 || height <= 0 || width > 8192 || height > 8192 ||
      glyphs > in.bytes.size() / (4 + 2 * GLYPH_FIELDS))
    return atlas;
  const std::vector<std::uint32_t> codepoints = in.GetPlanes(glyphs, 4);
  std::vector<std::uint32_t> fields[GLYPH_FIELDS];
  for (auto& column : fields) column = in.GetPlanes(glyphs, 2);
  if (!in.ok) return atlas;
  for (std::uint32_t i = 0; i < glyphs; ++i) {
    const auto field = [&](int f) { return static_cast<float>(static_cast<std::int16_t>(fields[f][i])); };
    Glyph g;
    g.codepoint = codepoints[i];
    g.offset = {field(GLYPH_X), field(GLYPH_Y)};
    g.size = {field(GLYPH_W), field(GLYPH_H)};
    g.uvMin = {field(GLYPH_ATLAS_X) / width, (field(GLYPH_ATLAS_Y) + field(GLYPH_H)) / height};
    g.uvMax = {(field(GLYPH_ATLAS_X) + field(GLYPH_W)) / width, field(GLYPH_ATLAS_Y) / height};
    g.advance = field(GLYPH_ADVANCE) * atlas->_scale;
    // Layout finds glyphs by halving: they must come in rising order.
    if (!atlas->_glyphs.empty() && atlas->_glyphs.back().codepoint >= g.codepoint) return atlas;
    atlas->_glyphs.push_back(g);
  }
  const std::uint32_t pairs = in.Get<std::uint32_t>();
  if (!in.ok || pairs > in.bytes.size() / 4) return atlas;
  const std::vector<std::uint32_t> counts = in.GetPlanes(glyphs, 2), seconds = in.GetPlanes(pairs, 2),
                                   advances = in.GetPlanes(pairs, 2);
  if (!in.ok) return atlas;
  // The counts must add up to the pairs exactly: more or fewer is a broken atlas.
  std::uint32_t i = 0;
  for (std::uint32_t first = 0; first < glyphs; ++first)
    for (std::uint32_t n = 0; n < counts[first]; ++n, ++i) {
      if (i == pairs || seconds[i] >= glyphs) return atlas;
      const KernPair k{atlas->_glyphs[first].codepoint, atlas->_glyphs[seconds[i]].codepoint,
                       static_cast<std::int16_t>(advances[i]) * atlas->_scale};
      if (!atlas->_kerning.empty() && std::tie(atlas->_kerning.back().first, atlas->_kerning.back().second) >=
                                          std::tie(k.first, k.second))
        return atlas;
      atlas->_kerning.push_back(k);
    }
  if (i != pairs) return atlas;
  const int shift = in.Get<std::uint8_t>();
  const std::uint32_t coded = in.Get<std::uint32_t>();
  if (!in.ok || shift > 7 || in.bytes.size() != coded) return atlas;
  atlas->_pixels.resize(static_cast<std::size_t>(width) * height);
  if (!DecodeDistances(in.bytes, width, height, atlas->_pixels.data())) return atlas;
  atlas->_width = width;
  atlas->_height = height;
  if (shift > 0)
    for (std::uint8_t& p : atlas->_pixels) p = static_cast<std::uint8_t>(p << shift);
  atlas->_ok = !atlas->_glyphs.empty();
  return atlas;
}

void FontAtlas::KeepDistanceBits(int bits) {
  const int shift = 8 - std::clamp(bits, 1, 8);
  const int top = 255 >> shift;
  for (std::uint8_t& p : _pixels)
    p = static_cast<std::uint8_t>(std::min((p + ((1 << shift) >> 1)) >> shift, top) << shift);
}

const FontAtlas& FontAtlas::Default() {
  static const std::unique_ptr<FontAtlas> atlas = [] {
    // Ready-made distances when the build baked them: no font to parse, no distances to compute.
    if (auto baked = Resources::LoadText("font_atlas")) {
      auto read = FromSerialized(*baked);
      if (read->Ok()) return read;
      Log::Warning("The baked font atlas is unreadable; building it from the font");
    }
#ifdef MM_FONT_ATLAS_ONLY
    // The build ships the atlas alone: the font reader stays out of the binary.
    std::unique_ptr<FontAtlas> built(new FontAtlas());
#else
    auto bytes = Resources::LoadText("font");
    auto built = FromTrueType(bytes ? std::move(*bytes) : std::string());
#endif
    if (!built->Ok()) Log::Warning("The game's font is missing or unreadable; text is not drawn");
    return built;
  }();
  return *atlas;
}

bool FontAtlas::Has(std::string_view text) const {
  for (std::size_t pos = 0; pos < text.size();)
    if (!Find(NextCodepoint(text, pos))) return false;
  return true;
}

const FontAtlas::Glyph* FontAtlas::Find(std::uint32_t codepoint) const {
  auto it = std::lower_bound(_glyphs.begin(), _glyphs.end(), codepoint,
                             [](const Glyph& g, std::uint32_t cp) { return g.codepoint < cp; });
  return it != _glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

float FontAtlas::Kern(const Glyph& a, const Glyph& b) const {
#ifndef MM_FONT_ATLAS_ONLY
  // Only an atlas built from the font has the font to ask; the page's never does.
  if (_info) return stbtt_GetGlyphKernAdvance(&_info->font, a.glyphIndex, b.glyphIndex) * _scale;
#endif
  const auto it = std::lower_bound(_kerning.begin(), _kerning.end(), std::make_pair(a.codepoint, b.codepoint),
                                   [](const KernPair& k, const std::pair<std::uint32_t, std::uint32_t>& key) {
                                     return std::tie(k.first, k.second) < std::tie(key.first, key.second);
                                   });
  return it != _kerning.end() && it->first == a.codepoint && it->second == b.codepoint ? it->advance : 0.0f;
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
