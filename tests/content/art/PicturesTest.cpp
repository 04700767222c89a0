// The game's pictures as the atlas paints them: each has ink, icons are white signs the image
// tints, and the score board is a framed panel rather than a bitmap.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/PictureAtlas.h"

TEST(Pictures, EveryNamedPictureHasInkAndIconsAreWhite) {
  const PictureAtlas& p = PictureAtlas::Default();
  for (const char* name : {"gear", "home", "restart", "play", "next", "close", "coin", "meeple", "glow",
                           "emoji_happy", "emoji_cool", "emoji_love", "emoji_wow", "emoji_laugh"}) {
    const PictureInfo* info = p.Find(name);
    ASSERT_NE(info, nullptr) << name;
    const int x0 = static_cast<int>(info->uv.x * p.Width()), y0 = static_cast<int>(info->uv.w * p.Height());
    int ink = 0;
    bool white = true;
    for (int y = y0; y < y0 + PictureAtlas::CELL; ++y)
      for (int x = x0; x < x0 + PictureAtlas::CELL; ++x) {
        const std::uint8_t* px = &p.Pixels()[(static_cast<std::size_t>(y) * p.Width() + x) * 4];
        if (px[3] > 128) {
          ++ink;
          if (px[0] < 250) white = false;
        }
      }
    EXPECT_GT(ink, 800) << name;
    EXPECT_LT(ink, PictureAtlas::CELL * PictureAtlas::CELL * 9 / 10) << name;
    if (info->icon) {
      EXPECT_TRUE(white) << name;
    }
  }
  EXPECT_EQ(p.Find("no such picture"), nullptr);
  EXPECT_EQ(p.Find("scoreBoard"), nullptr);
  EXPECT_TRUE(p.IsFramedPanel("scoreBoard"));
}

// Blocks painted from one colour where a picture's layers are wholly in or out must give the very
// bytes painting each pixel gives: a shape whose value changes faster than its slope says, or
// jumps, would leave a stair or a hole in the picture.
TEST(Pictures, BlocksPaintedAtOnceMatchPaintingEachPixel) {
  PictureAtlas::Default();  // every picture registered
  for (const char* name : {"gear", "home", "restart", "play", "next", "close", "coin", "meeple", "glow", "emoji_happy",
                           "emoji_cool", "emoji_love", "emoji_wow", "emoji_laugh", "undo", "hint", "hand"}) {
    const std::vector<std::uint8_t> each = PictureAtlas::PaintAlone(name, false);
    ASSERT_EQ(each.size(), static_cast<std::size_t>(PictureAtlas::CELL) * PictureAtlas::CELL * 4) << name;
    const std::vector<std::uint8_t> blocks = PictureAtlas::PaintAlone(name, true);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < each.size(); ++i) differ += each[i] != blocks[i];
    EXPECT_EQ(differ, 0u) << name;
  }
  EXPECT_TRUE(PictureAtlas::PaintAlone("no such picture", true).empty());
}
