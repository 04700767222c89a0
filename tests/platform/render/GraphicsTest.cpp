// The Graphics service without a renderer: calls are recorded, within a bound.
#include <gtest/gtest.h>

#include "platform/render/Graphics.h"

namespace {

// Stands in for a renderer by counting calls and dropping their arguments, enough to show which
// way a call went.
class CountingDevice : public GraphicsDevice {
 public:
  void ClearScreen(const Color&) override { ++clears; }
  void SetViewport(const ViewportRect&) override { ++viewports; }
  int clears = 0, viewports = 0;
};

TEST(Graphics, RecordsCallsWithoutADeviceAndForwardsWithOne) {
  // The recorded list is static and outlives a test, so it is emptied here and again at the end.
  Graphics::ClearRecorded();
  Graphics::SetViewport({0.0f, 0.275f, 1.0f, 0.45f});
  Graphics::ClearScreen(Color::Black());
  ASSERT_EQ(Graphics::Recorded().size(), 2u);
  EXPECT_EQ(Graphics::Recorded()[0].kind, Graphics::Call::SET_VIEWPORT);
  EXPECT_EQ(Graphics::Recorded()[0].rect, (ViewportRect{0.0f, 0.275f, 1.0f, 0.45f}));
  EXPECT_EQ(Graphics::Recorded()[1].kind, Graphics::Call::CLEAR_SCREEN);
  EXPECT_EQ(Graphics::Recorded()[1].color, Color::Black());

  CountingDevice device;
  Graphics::SetDevice(&device);
  Graphics::ClearScreen(Color::White());
  Graphics::SetViewport({});
  // The device is a local and Graphics holds only its address, so it is detached before the test
  // ends. Later calls are recorded again.
  Graphics::SetDevice(nullptr);
  EXPECT_EQ(device.clears, 1);
  EXPECT_EQ(device.viewports, 1);
  EXPECT_EQ(Graphics::Recorded().size(), 2u);

  // The last clear has red 999 / 1000 = 0.999. Finding it at the back of a full list shows that
  // the newest calls are kept.
  for (int i = 0; i < 1000; ++i) Graphics::ClearScreen(Color(i / 1000.0f, 0, 0));
  EXPECT_EQ(Graphics::Recorded().size(), Graphics::MAX_RECORDED);
  EXPECT_FLOAT_EQ(Graphics::Recorded().back().color.r, 0.999f);
  Graphics::ClearRecorded();
}

}  // namespace
