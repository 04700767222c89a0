// The desktop pointer: window and touch points to the screen pixels the game's input expects.
#ifdef MM_HAVE_SDL
#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlWindow.h"

namespace {

TEST(SdlPointer, WindowPointsFlipToALowerLeftOriginInDrawablePixels) {
  // A plain window: the top-left unit is the top-left pixel, y counted from the bottom.
  EXPECT_EQ(WindowPointToScreen({0, 0}, {540, 960}, {540, 960}), glm::vec2(0.5f, 959.5f));
  EXPECT_EQ(WindowPointToScreen({539, 959}, {540, 960}, {540, 960}), glm::vec2(539.5f, 0.5f));
  // A high-density screen: two pixels per window unit.
  EXPECT_EQ(WindowPointToScreen({270, 480}, {540, 960}, {1080, 1920}), glm::vec2(541.0f, 959.0f));
  // Touches come as fractions of the window.
  EXPECT_EQ(TouchPointToScreen({0.5f, 0.25f}, {1080, 1920}), glm::vec2(540.0f, 1440.0f));
}

}  // namespace
#endif
