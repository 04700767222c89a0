// Screen layout maths: anchors, pivots, stretching and the canvas's scaling to real screens.
#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace {
// Checks how anchors, pivot, offset and size become a rectangle in canvas units, and how the
// canvas scale turns that into screen pixels. Coordinates start at the bottom left with y pointing
// up. The screen size is global state, so tests may change it freely but TearDown has to put back
// 1080 x 1920, which the tests that set no size rely on.
class UILayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override { Screen::SetSize(1080, 1920); }
  UIRect* Add(const std::string& name, SceneObject* parent = nullptr) {
    return scene.CreateObject(name, parent ? parent : canvas)->AddComponent<UIRect>();
  }
  Scene scene;
  SceneObject* canvas = nullptr;
};

// Takes the bottom left corner and the size, not two corners.
void ExpectRect(const UIRectangle& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}
}  // namespace

TEST_F(UILayoutTest, PinnedRectsSitAtTheirAnchorWithThePivot) {
  UIRect* topRight = Add("TopRight");
  // Pin uses the anchor as the pivot too, so the rect's own top right corner lands 40 and 60
  // inside the canvas corner.
  topRight->Pin({1, 1}, {-40, -60}, {200, 100});
  ExpectRect(topRight->CanvasRect(), 1080 - 40 - 200, 1920 - 60 - 100, 200, 100);

  UIRect* centred = Add("Centre");
  // Equal anchors make a single point, here (540, 0). The pivot sits 300 above it, so the corner
  // is at 540 - 300 = 240 and 300 - 100 = 200.
  centred->anchorMin = centred->anchorMax = {0.5f, 0.0f};
  centred->pivot = {0.5f, 0.5f};
  centred->anchoredPosition = {0, 300};
  centred->size = {600, 200};
  ExpectRect(centred->CanvasRect(), 240, 200, 600, 200);
  // The position is that of the pivot, hence 300 and not the 200 of the lower edge.
  EXPECT_NEAR(centred->CanvasPosition().y, 300, 1e-3f);
}

TEST_F(UILayoutTest, StretchedRectsFollowTheParentWithInsets) {
  UIRect* panel = Add("Panel");
  // The second inset is the bottom and the fourth the top: 1920 - 200 - 400 leaves a height of
  // 1320.
  panel->Stretch(100, 200, 100, 400);
  ExpectRect(panel->CanvasRect(), 100, 200, 880, 1320);
  // A child in the panel's upper half: anchors are fractions of the panel, not of the screen.
  UIRect* half = Add("Half", panel->gameObject);
  half->anchorMin = {0, 0.5f};
  half->anchorMax = {1, 1};
  // With anchors apart, size is added to the span between them: 880 - 20 = 860 wide, and the 20 is
  // split evenly, so x moves from 100 to 110.
  half->size = {-20, 0};
  ExpectRect(half->CanvasRect(), 110, 860, 860, 660);
}

TEST_F(UILayoutTest, CanvasScalesToFitAndGrowsAlongTheLongerSide) {
  // The scale is the smaller of w / 1080 and h / 1920, and the other side of the canvas grows. For
  // 1170 x 2532 that is 1.083 rather than 1.319, giving a canvas of 1080 by about 2337.
  struct Case {
    int w, h;
    float scale, canvasW, canvasH;
  } cases[] = {
      {1080, 1920, 1.0f, 1080, 1920},
      {540, 960, 0.5f, 1080, 1920},
      {1170, 2532, 1170.0f / 1080, 1080, 2532 / (1170.0f / 1080)},  // a tall phone
      {1920, 1080, 1080.0f / 1920, 1920 / (1080.0f / 1920), 1920},  // a landscape window
  };
  for (const auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    auto* cv = canvas->GetComponent<Canvas>();
    EXPECT_NEAR(cv->ScaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(cv->Size().x, c.canvasW, 1e-2f);
    EXPECT_NEAR(cv->Size().y, c.canvasH, 1e-2f);

    // A top-anchored rect stays the same distance below the top edge, in screen pixels too.
    UIRect* bar = Add("Bar");
    bar->Pin({0.5f, 1}, {0, -50}, {400, 100});
    const UIRectangle px = bar->ScreenRect();
    // At 540 x 960 the 50 units shrink to 25 pixels, so the top edge is at 935.
    EXPECT_NEAR(px.y + px.height, c.h - 50 * c.scale, 1e-2f);
    EXPECT_NEAR(px.Center().x, c.w * 0.5f, 1e-2f);
    EXPECT_NEAR(px.width, 400 * c.scale, 1e-2f);
    scene.Destroy(bar->gameObject);
  }
}

TEST_F(UILayoutTest, SettingTheCanvasPositionMovesThePivotThere) {
  Screen::SetSize(540, 960);
  UIRect* parent = Add("Parent");
  parent->Pin({0, 0}, {100, 100}, {300, 300});
  UIRect* coin = Add("Coin", parent->gameObject);
  coin->Pin({1, 1}, {0, 0}, {80, 80});
  // The target is in canvas units, whatever the parent: its top right corner is at (400, 400), so
  // the coin ends up 300 and 1100 away from its anchor.
  coin->SetCanvasPosition({700, 1500});
  EXPECT_NEAR(coin->CanvasPosition().x, 700, 1e-3f);
  EXPECT_NEAR(coin->CanvasPosition().y, 1500, 1e-3f);
  // 700 halves to 350 pixels, and half the coin's width of 80 units is 20 pixels.
  EXPECT_NEAR(coin->ScreenCenter().x, 350 - 20, 1e-3f);  // pivot at the top right corner
  EXPECT_NEAR(coin->ScreenCenter().y, 750 - 20, 1e-3f);
}

TEST_F(UILayoutTest, RectsOutsideACanvasUseTheDefaultReference) {
  Screen::SetSize(540, 960);
  UIRect* loose = scene.CreateObject("Loose")->AddComponent<UIRect>();
  // Without a canvas the rect is laid out on 1080 x 1920 and scaled by 0.5: x 980 becomes 490 and
  // 100 becomes 50.
  loose->Pin({1, 0}, {0, 0}, {100, 100});
  ExpectRect(loose->ScreenRect(), 490, 0, 50, 50);
}
