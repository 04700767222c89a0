// The game's pictures as the atlas paints them: each has ink, icons are white signs the image
// tints, and the score board is a framed panel rather than a bitmap.
#include <gtest/gtest.h>

#include <cstdint>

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
