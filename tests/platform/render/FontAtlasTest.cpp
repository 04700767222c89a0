// The font atlas and text layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/render/FontAtlas.h"

namespace {

TEST(FontAtlas, EmbeddedFontBuildsAnAtlasOfDistances) {
  const FontAtlas& f = FontAtlas::Default();
  ASSERT_TRUE(f.Ok()) << "the font resource should be embedded at build time";
  EXPECT_EQ(f.Pixels().size(), static_cast<std::size_t>(f.Width()) * f.Height());
  // Letters hold values above the edge level inside and fall off outside.
  int inside = 0;
  for (auto p : f.Pixels()) inside += p > 128 ? 1 : 0;
  EXPECT_GT(inside, 1000);
}

TEST(FontAtlas, LayoutIsCentredAndScalesWithHeight) {
  const FontAtlas& f = FontAtlas::Default();
  if (!f.Ok()) GTEST_SKIP();
  std::vector<GlyphQuad> q;
  const float w = f.Layout("LEVEL 12", 1.0f, q);
  ASSERT_EQ(q.size(), 7u);  // the space draws nothing
  EXPECT_NEAR(q.front().min.x + q.back().max.x, 0.0f, 0.12f);
  float top = -1e9f, bottom = 1e9f;
  for (const auto& g : q) {
    top = std::max(top, g.max.y);
    bottom = std::min(bottom, g.min.y);
    EXPECT_LT(g.uvMin.x, g.uvMax.x);
  }
  EXPECT_NEAR(top + bottom, 0.0f, 0.15f);  // capitals and digits sit about the middle
  EXPECT_NEAR(f.Measure("LEVEL 12", 2.0f), 2 * w, 1e-4f);
  EXPECT_GT(f.Measure("WW", 1.0f), f.Measure("ii", 1.0f));
}

TEST(FontAtlas, TextOutsideTheAtlasAndBadBytesFallBack) {
  const FontAtlas& f = FontAtlas::Default();
  if (!f.Ok()) GTEST_SKIP();
  std::vector<GlyphQuad> q;
  f.Layout("\xE2\x82\xAC\xFF" "a", 1.0f, q);  // a euro sign, a stray byte, a letter
  EXPECT_EQ(q.size(), 3u);
  std::size_t pos = 0;
  EXPECT_EQ(NextCodepoint("\xC3\x97", pos), 0xD7u);
  EXPECT_EQ(pos, 2u);
  pos = 0;
  EXPECT_EQ(NextCodepoint("\xE2\x82", pos), static_cast<std::uint32_t>('?'));  // cut short
}

TEST(FontAtlas, UnreadableFontGivesNoTextAndNoCrash) {
  auto f = FontAtlas::FromTrueType("not a font at all");
  EXPECT_FALSE(f->Ok());
  std::vector<GlyphQuad> q;
  EXPECT_EQ(f->Layout("hello", 1.0f, q), 0.0f);
  EXPECT_TRUE(q.empty());
  EXPECT_FALSE(FontAtlas::FromTrueType("")->Ok());
}

// The browser build ships the atlas baked from the font: read back, it must lay text out exactly
// as the font does, kerning included, and bytes that are not a whole atlas must read as no font.
TEST(FontAtlas, SerializedAtlasLaysOutTextAsTheFontDoes) {
  const FontAtlas& f = FontAtlas::Default();
  if (!f.Ok()) GTEST_SKIP();
  const std::string bytes = f.Serialize();
  const auto back = FontAtlas::FromSerialized(bytes);
  ASSERT_TRUE(back->Ok());
  EXPECT_EQ(back->Pixels(), f.Pixels());
  EXPECT_EQ(back->Width(), f.Width());
  EXPECT_FLOAT_EQ(back->CapHeight(), f.CapHeight());
  for (const char* text : {"LEVEL 12", "AVATAR To Wo Ty", "x3 +2 \xC3\x97\xE2\x80\xA2\xC2\xA9", "NEXT!"}) {
    std::vector<GlyphQuad> a, b;
    EXPECT_FLOAT_EQ(back->Layout(text, 1.5f, b), f.Layout(text, 1.5f, a)) << text;
    ASSERT_EQ(a.size(), b.size()) << text;
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].min, b[i].min) << text;
      EXPECT_EQ(a[i].uvMax, b[i].uvMax) << text;
    }
  }
  // Cut anywhere, or with a count that claims more than there is.
  for (std::size_t cut : {std::size_t{0}, std::size_t{7}, std::size_t{30}, bytes.size() / 2, bytes.size() - 1})
    EXPECT_FALSE(FontAtlas::FromSerialized(std::string_view(bytes).substr(0, cut))->Ok()) << cut;
  std::string lying = bytes;
  lying[8 + 4 * 5] = '\xFF';  // the glyph count
  lying[8 + 4 * 5 + 3] = '\x7F';
  EXPECT_FALSE(FontAtlas::FromSerialized(lying)->Ok());
  EXPECT_FALSE(FontAtlas::FromSerialized("not an atlas at all")->Ok());
}

// The page's bake keeps fewer bits of each distance: every one moves by at most half a step, and
// the rounded atlas reads back exactly as it was written.
TEST(FontAtlas, DistancesRoundedToFewerBitsReadBackExactly) {
  const FontAtlas& f = FontAtlas::Default();
  if (!f.Ok()) GTEST_SKIP();
  for (int bits : {6, 1}) {
    auto rounded = FontAtlas::FromSerialized(f.Serialize());
    ASSERT_TRUE(rounded->Ok());
    rounded->KeepDistanceBits(bits);
    const int step = 1 << (8 - bits);
    for (std::size_t i = 0; i < f.Pixels().size(); ++i) {
      const int before = f.Pixels()[i], after = rounded->Pixels()[i];
      ASSERT_EQ(after % step, 0) << i;
      ASSERT_LE(std::abs(after - before), std::max(step / 2, before - (255 / step) * step)) << i;
    }
    const auto back = FontAtlas::FromSerialized(rounded->Serialize());
    ASSERT_TRUE(back->Ok()) << bits;
    EXPECT_EQ(back->Pixels(), rounded->Pixels()) << bits;
  }
}

}  // namespace
