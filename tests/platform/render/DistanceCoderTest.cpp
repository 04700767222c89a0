// The atlas's distance coding reads back exactly, whatever the values (smooth ramps, noise, every
// byte), and a cut stream reads as broken rather than as a different atlas.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/DistanceCoder.h"

TEST(DistanceCoder, ReadsBackExactlyAndRefusesACutStream) {
  const int width = 37, height = 11;  // odd sizes: the edges' neighbours are missing
  std::mt19937 random(3);
  std::vector<std::vector<std::uint8_t>> images(3, std::vector<std::uint8_t>(width * height, 0));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      images[0][y * width + x] = static_cast<std::uint8_t>(x > 20 ? 0 : 8 * x + 3 * y);  // ramps and an empty part
      images[1][y * width + x] = static_cast<std::uint8_t>(random());                     // every byte
      images[2][y * width + x] = static_cast<std::uint8_t>((x * y) % 2 ? 255 : 0);         // the largest jumps
    }
  for (const auto& image : images) {
    const std::string coded = EncodeDistances(image.data(), width, height);
    std::vector<std::uint8_t> back(image.size(), 7);
    ASSERT_TRUE(DecodeDistances(coded, width, height, back.data()));
    EXPECT_EQ(back, image);
    EXPECT_FALSE(DecodeDistances(std::string_view(coded).substr(0, coded.size() / 2), width, height, back.data()));
  }
}
