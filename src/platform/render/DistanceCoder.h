// The font atlas's distances packed for the page: each pixel as its difference from a guess made
// of its neighbours, range coded with probabilities learnt per neighbourhood (empty, smooth or
// busy). A quarter fewer bytes than the differences under the page's gzip, and exact.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// `pixels` holds width * height values, row by row.
std::string EncodeDistances(const std::uint8_t* pixels, int width, int height);
// Fills `pixels` (width * height values); false when `bytes` are not a whole coded atlas of
// that size.
bool DecodeDistances(std::string_view bytes, int width, int height, std::uint8_t* pixels);
