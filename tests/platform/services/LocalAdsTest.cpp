// The local ads backend: ready after its delay, a test card closed by its own button (and the
// tap that closes it never reaching the game), the bottom banner.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/services/LocalAds.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRect.h"

namespace {
// Runs the local ads backend on a scene ticked at 60 frames a second, with this probe in the place
// of the game. A queued press is handled in the next tick, and the probe counts it only if no
// advert took it first. Input is static state, so the fixture resets it before and after each
// test. Adverts can be shown only after Initialize and enough frames for the ready delay.
struct PressProbe : Component {
  int presses = 0;
  void OnFrame() override {
    if (Input::GetPointerDown()) ++presses;
  }
};

class LocalAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    probe = scene.CreateObject("Game")->AddComponent<PressProbe>();
    scene.Start();
  }
  void TearDown() override { Input::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1 / 60.f);
  }
  void ReadyUp() {
    ads.Initialize("1234567", true);
    // The cast drops any fraction of a frame, so one more frame makes sure the delay has passed.
    Frames(static_cast<int>(LocalAds::READY_DELAY * 60) + 1);
  }
  Scene scene;
  LocalAds ads;
  PressProbe* probe = nullptr;
};

// Looks through the whole tree under root and matches any part of a label's text.
bool HasLabelContaining(const SceneObject& root, const std::string& fragment) {
  std::vector<UILabel*> labels;
  root.GetComponentsInChildren(labels);
  for (auto* l : labels)
    if (l->text.find(fragment) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST_F(LocalAdsTest, ReadyOnlyAfterTheDelayAndNeverWithoutAGameId) {
  LocalAds none;
  none.Initialize("", true);
  ads.Initialize("1234567", true);
  EXPECT_FALSE(ads.IsInitialized());
  // Half a second is too early; the 31 frames below bring it to 61, just over one second.
  Frames(30);
  EXPECT_FALSE(ads.IsReady());
  Frames(31);
  EXPECT_TRUE(ads.IsInitialized());
  EXPECT_TRUE(ads.IsReady());
  EXPECT_FALSE(none.IsInitialized());
}

TEST_F(LocalAdsTest, ATestCardCoversTheGameUntilItsCloseButtonIsTapped) {
  ReadyUp();
  ads.Show("Interstitial");
  ASSERT_TRUE(ads.IsShowingCard());
  EXPECT_FALSE(ads.IsReady()) << "one advert at a time";
  EXPECT_TRUE(HasLabelContaining(*ads.Card(), "TEST ADVERT"));
  EXPECT_TRUE(HasLabelContaining(*ads.Card(), "Interstitial"));

  Input::QueuePress({100, 300});  // anywhere on the card but the button
  Frames(1);
  EXPECT_TRUE(ads.IsShowingCard());
  EXPECT_EQ(probe->presses, 0);

  SceneObject* close = UIInput::FindControl(scene, "AdCloseButton");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(UIInput::IsTappable(*close));
  // The card goes away in the same frame as this tap, yet the probe must still count nothing.
  Input::QueuePress(*UIInput::ScreenCenterOf(*close));
  Frames(1);
  EXPECT_FALSE(ads.IsShowingCard());
  EXPECT_EQ(probe->presses, 0);
  EXPECT_TRUE(ads.IsReady());
  // No new delay is needed after a card closes: the next one shows at once.
  ads.Show("Reward");
  EXPECT_TRUE(HasLabelContaining(*ads.Card(), "Rewarded"));
  EXPECT_EQ(ads.ShownPlacements(), (std::vector<std::string>{"Interstitial", "Reward"}));
}

TEST_F(LocalAdsTest, TheBannerSitsAtTheBottomCentreAndTakesItsTaps) {
  ads.ShowBanner("Banner");
  EXPECT_FALSE(ads.IsShowingBanner()) << "not before the service is up";
  ReadyUp();
  ads.SetBannerPosition(BannerPosition::BOTTOM_CENTER);
  ads.ShowBanner("Banner");
  ads.ShowBanner("Banner");
  ASSERT_TRUE(ads.IsShowingBanner());
  const UIRectangle r = ads.Banner()->FindChild("AdBanner")->GetComponent<UIRect>()->ScreenRect();
  EXPECT_NEAR(r.y, 0, 1e-3f);
  // The centre at x 540 means a screen 1080 units wide, and y 0 is its bottom edge.
  EXPECT_NEAR(r.Center().x, 540, 1e-3f);
  Input::QueuePress(r.Center());
  Frames(1);
  EXPECT_EQ(probe->presses, 0);
  // Same column but above the banner: this press must reach the game, since the banner blocks only
  // its own area.
  Input::QueuePress({540, 1000});
  Frames(1);
  EXPECT_EQ(probe->presses, 1);
  EXPECT_EQ(Canvas::DrawOrder(scene).size(), 1u) << "a second request shows no second banner";
}
