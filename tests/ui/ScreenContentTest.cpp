// The screen content of the real game scene: touch targets of at least 48 dp on phones and
// windows, controls that never overlap one another or the test banner, and the loop from the
// start screen through a won level to the next one by taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Game.h"
#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/Ads.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/LocalAds.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRect.h"
#include "ui/UIManager.h"

namespace {
// One screen to lay the controls out on: width and height in pixels, with a dpi that turns them
// into dp, where 160 dpi makes one pixel one dp. `what` goes into the failure messages.
struct Display {
  int width, height;
  float dpi;
  const char* what;
};
const Display DISPLAYS[] = {
    {1080, 1920, 480, "360 dp phone"},     {1170, 2532, 480, "390 dp phone"}, {1080, 2400, 420, "411 dp phone"},
    {540, 960, 96, "desktop window"},      {1920, 1080, 96, "landscape window"},
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with a from
// 0 to 100 and b starting at 100, 100 < 100 fails.
bool Overlap(const UIRectangle& a, const UIRectangle& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ScreenContentTest : public ::testing::Test {
 protected:
  // Input, settings and the analytics log are shared by the whole process, so each test begins by
  // clearing them. The empty store must be in place before Start builds the Game.
  void SetUp() override {
    Input::Reset();
    SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
    AnalyticsLog::Shared().ClearRecent();
  }
  // Runs after the test's local Game is destroyed. It puts back the screen size and dpi that the
  // tests change, so that no later test inherits the last display of the loop.
  void TearDown() override {
    Screen::SetSize(1080, 1920);
    Screen::SetDpi(480);
    AdsService::SetCurrent(nullptr);
    Input::Reset();
  }
  // The caller owns the game, which has already run one frame when it is returned.
  std::unique_ptr<Game> Start(bool showAds) {
    SceneOptions options;
    options.showAds = showAds;
    auto game = std::make_unique<Game>(options);
    game->Frame(1 / 60.f);
    return game;
  }
  // The controls below `root`, whether shown or not.
  static std::vector<UIControl*> Controls(const SceneObject& root) {
    // The true asks for inactive objects too; without it the controls of hidden screens would go
    // unmeasured.
    std::vector<UIControl*> out;
    root.GetComponentsInChildren(out, true);
    return out;
  }
  // False means that no press was queued and no frame ran. True means that the press was delivered
  // and one frame stepped, not that the control did what was expected; callers check that
  // themselves.
  static bool Tap(Game& game, const std::string& name) {
    SceneObject* control = UIInput::FindControl(game.GetScene(), name);
    if (!control || !UIInput::IsTappable(*control)) return false;
    Input::QueuePress(*UIInput::ScreenCenterOf(*control));
    game.Frame(1 / 60.f);
    return true;
  }
};
}  // namespace

TEST_F(ScreenContentTest, EveryControlIsABigEnoughTargetInsideTheScreen) {
  auto game = Start(false);
  // The test advert's card, which the player has to be able to close too.
  LocalAds ads;
  // This service belongs to the test, as the game was started without ads. It gets 70 frames, a
  // little over a second, before the card is asked for.
  ads.Initialize("1234567", true);
  for (int i = 0; i < 70; ++i) game->Frame(1 / 60.f);
  ads.Show("Interstitial");
  ASSERT_TRUE(ads.IsShowingCard());
  std::vector<UIControl*> controls = Controls(*game->Refs().canvas);
  for (auto* c : Controls(*ads.Card())) controls.push_back(c);
  // Guards against a lookup that finds too little, which would let the loops below pass without
  // measuring much.
  ASSERT_GE(controls.size(), 11u);
  for (const Display& d : DISPLAYS) {
    Screen::SetSize(d.width, d.height);
    Screen::SetDpi(d.dpi);
    // At 480 dpi this is 3, so 48 dp needs 144 pixels; at 96 dpi it is 0.6 and 28.8 pixels are
    // enough.
    const float pixelsPerDp = d.dpi / 160.0f;
    for (const UIControl* c : controls) {
      const UIRectangle r = c->GetComponent<UIRect>()->ScreenRect();
      // The shorter side decides, so a wide but flat button fails.
      EXPECT_GE(std::min(r.width, r.height) / pixelsPerDp, 48.0f) << c->gameObject->name << " on a " << d.what;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= d.width && r.y + r.height <= d.height)
          << c->gameObject->name << " leaves the screen of a " << d.what;
    }
  }
}

TEST_F(ScreenContentTest, ControlsShownTogetherNeverOverlapNorSitUnderTheBanner) {
  auto game = Start(true);
  for (int i = 0; i < 120; ++i) game->Frame(1 / 60.f);  // the local ads service comes up
  // The cast relies on the game having installed the local service, which is why it was started
  // with ads on.
  auto& ads = static_cast<LocalAds&>(AdsService::Current());
  ASSERT_TRUE(ads.IsShowingBanner());
  const UIRect* banner = ads.Banner()->FindChild("AdBanner")->GetComponent<UIRect>();
  SceneObject* canvas = game->Refs().canvas;
  auto* ui = canvas->GetComponent<UIManager>();
  std::vector<UIControl*> hud = Controls(*canvas->FindChild("Hud"));
  for (const Display& d : DISPLAYS) {
    Screen::SetSize(d.width, d.height);
    for (const auto& screen : ui->screens) {
      std::vector<UIControl*> shown = Controls(*screen);
      // Each screen is checked together with the HUD, but not against the other screens, whose
      // controls may share the same places.
      shown.insert(shown.end(), hud.begin(), hud.end());
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const UIRectangle a = shown[i]->GetComponent<UIRect>()->ScreenRect();
        EXPECT_FALSE(Overlap(a, banner->ScreenRect())) << shown[i]->gameObject->name << " on a " << d.what;
        // Starting at i + 1 compares each pair once and never a control with itself.
        for (std::size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(Overlap(a, shown[j]->GetComponent<UIRect>()->ScreenRect()))
              << shown[i]->gameObject->name << " and " << shown[j]->gameObject->name << " on a " << d.what;
      }
    }
  }
}

TEST_F(ScreenContentTest, FromTheStartScreenThroughAWinToTheNextLevelByTaps) {
  auto game = Start(false);
  auto* ui = game->Refs().canvas->GetComponent<UIManager>();
  GameManager* gm = GameManager::Singleton.Get();
  ASSERT_NE(gm, nullptr);
  const int level = gm->LevelIndex();
  EXPECT_EQ(ui->levelNumber->text, "LEVEL " + std::to_string(level));
  EXPECT_FALSE(Tap(*game, "NextLevelButton")) << "hidden controls take no taps";
  ASSERT_TRUE(Tap(*game, "PlayButton"));
  EXPECT_TRUE(gm->gameStarted);
  // Raises the win directly, so no puzzle has to be played; the taps before and after it are real
  // ones.
  EventsManager::OnLevelWon();
  for (int i = 0; i < 50; ++i) game->Frame(1 / 60.f);
  ASSERT_TRUE(Tap(*game, "NextLevelButton"));
  // The cap of 600 frames, ten seconds, turns a coin collection that never ends into a failed
  // check instead of a hang.
  for (int i = 0; i < 600 && ui->collectingCoins; ++i) game->Frame(1 / 60.f);
  EXPECT_FALSE(ui->collectingCoins);
  EXPECT_EQ(gm->LevelIndex(), level + 1);
  // The new level must also be in the store, not just in the running game manager.
  EXPECT_EQ(SettingsStore::Current().GetInt("Level", 0), level + 1);
  EXPECT_EQ(ui->levelNumber->text, "LEVEL " + std::to_string(level + 1));
  EXPECT_TRUE(UIInput::IsTappable(*UIInput::FindControl(game->GetScene(), "PlayButton")));
}

TEST_F(ScreenContentTest, BandsCoverTheBarsAroundTheViewAndNeverTheView) {
  auto game = Start(false);
  const char* names[] = {"TopBar", "BottomBar", "LeftBar", "RightBar"};
  for (const Display& d : DISPLAYS) {
    Screen::SetSize(d.width, d.height);
    game->Frame(1 / 60.f);
    game->Frame(1 / 60.f);
    // Holds x, y, width and height in that order, so z * w is the area of the view.
    const glm::vec4 view = Camera::Main()->PixelRect();
    float covered = 0;
    for (const char* name : names) {
      SceneObject* band = game->GetScene().Find(name);
      ASSERT_NE(band, nullptr) << name;
      // A display need not have bars on all four sides; an inactive band adds no area.
      if (!band->ActiveInHierarchy()) continue;
      const UIRectangle r = band->GetComponent<UIRect>()->ScreenRect();
      const UIRectangle v{view.x, view.y, view.z, view.w};
      // The area shared by band and view. Each extent is clamped at zero, or two negative ones
      // would multiply into a false overlap. Rounding is allowed for by a strip one pixel wide
      // along the band's longer side: 1080 square pixels for a band of 1080 by 200.
      EXPECT_LE(std::max(0.0f, std::min(r.x + r.width, v.x + v.width) - std::max(r.x, v.x)) *
                    std::max(0.0f, std::min(r.y + r.height, v.y + v.height) - std::max(r.y, v.y)),
                1.0f * std::max(r.width, r.height))
          << name << " covers the view on a " << d.what;
      // Summed over the visible bands, then added to the view's area and compared with the whole
      // screen. At 1080 by 1920 the sum may miss 2,073,600 by 6,000 square pixels, about two
      // pixels along one width and one height.
      covered += r.width * r.height;
    }
    // With the view, the bands fill the screen: no strip of the black clear is left.
    EXPECT_NEAR(covered + view.z * view.w, static_cast<float>(d.width) * d.height, 2.0f * (d.width + d.height))
        << d.what;
  }
}
