// The game's font as a signed-distance atlas, built with stb_truetype from the embedded "font"
// resource, or read ready-made from "font_atlas" (the browser build bakes it when it is built,
// web/bake), and text layout on it. One atlas serves the 3D labels and the screens
// at any size: the renderer draws the letters crisp, fattened or outlined from the distances.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct GlyphQuad {
  glm::vec2 min{0.0f}, max{0.0f};      // in layout units (see FontAtlas::Layout)
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // in the atlas, 0 to 1
};

class FontAtlas {
 public:
  // The atlas of the embedded font; built on first use. `Ok()` is false (and a warning logged
  // once) when the font is missing or unreadable: text is then left out, the game goes on.
  static const FontAtlas& Default();
  // Builds an atlas from a TrueType file's bytes.
  static std::unique_ptr<FontAtlas> FromTrueType(std::string bytes);
  // The atlas as bytes, and back: everything layout needs (metrics, kerning, distances), so the
  // font itself need not ship. Bytes that are not a whole atlas read as an atlas that is not Ok;
  // an atlas whose boxes or metrics are not whole pixels and font units serializes as "".
  std::string Serialize() const;
  static std::unique_ptr<FontAtlas> FromSerialized(std::string_view bytes);
  // Rounds the distances to `bits` bits (1 to 8), which Serialize then stores in fewer bytes
  // after compression: the bake trades precision the letters' edges do not show for page size.
  void KeepDistanceBits(int bits);

  bool Ok() const { return _ok; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }  // one byte a pixel
  // Atlas pixels per unit of distance value: the renderer turns distances back into pixels.
  float DistanceRange() const { return static_cast<float>(PADDING); }

  // Lays `text` (UTF-8) out on one line for letters `height` tall (the font's full line height),
  // centred: x = 0 in the middle of the line and y = 0 halfway up the capital letters, so a
  // label sits visually centred on its anchor. Appends to `out`; returns the line's width.
  float Layout(std::string_view text, float height, std::vector<GlyphQuad>& out) const;
  // The width the same call would return, without producing quads.
  float Measure(std::string_view text, float height) const;
  // Whether every letter of `text` (UTF-8) is in the atlas, rather than drawn as '?'.
  bool Has(std::string_view text) const;

  // Font metrics as fractions of the line height.
  float Ascent() const { return _ascent; }
  float CapHeight() const { return _capHeight; }

  // Distances are smooth, so 32 pixel letters stay sharp at every size the screens show, at
  // under half the atlas 48 would cost the page. PADDING stays an eighth of the height, which
  // keeps the outlines' and shadows' share of a letter whatever the height.
  static constexpr int PIXEL_HEIGHT = 32;
  static constexpr int PADDING = 4;

  ~FontAtlas();

 private:
  FontAtlas() = default;
  struct Glyph {
    std::uint32_t codepoint = 0;
    int glyphIndex = 0;
    glm::vec2 offset{0.0f}, size{0.0f};  // pixels at PIXEL_HEIGHT, y up from the baseline
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    float advance = 0;  // pixels
  };
  const Glyph* Find(std::uint32_t codepoint) const;
  float Kern(const Glyph& a, const Glyph& b) const;
  float LayoutImpl(std::string_view text, float height, std::vector<GlyphQuad>* out) const;

  struct KernPair {
    std::uint32_t first, second;
    float advance;  // pixels
  };

  bool _ok = false;
  std::string _bytes;
  // Without the font (a serialized atlas), kerning comes from this table, ordered by the pair.
  std::vector<KernPair> _kerning;
  struct Info;
  std::unique_ptr<Info> _info;
  float _scale = 1;
  float _ascent = 0.8f, _capHeight = 0.7f;
  int _width = 0, _height = 0;
  std::vector<std::uint8_t> _pixels;
  std::vector<Glyph> _glyphs;  // ordered by codepoint
};

// Decodes one UTF-8 code point from `text` at `pos`, advancing `pos`; bad bytes read as '?'.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& pos);
