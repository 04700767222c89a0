// Frames of the real game, drawn by the GL renderer and read back: the screens as a player
// meets them, reached through taps on the same input path the autoplayer uses.
#ifdef MM_HAVE_SDL
#include <gtest/gtest.h>

#include <memory>

#include "content/Game.h"
#include "core/EventsManager.h"
#include "platform/input/Input.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/Haptics.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIRect.h"
#include "render/GlFixture.h"
#include "render/PixelChecks.h"

namespace {

class GameFramesTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Input::Reset();
    SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
    HapticsDevice::SetCurrent(std::make_unique<RecordingHaptics>());
    AnalyticsLog::Shared().SetDataDirectory("");
    SceneOptions options;
    options.showAds = false;
    game = std::make_unique<Game>(options);
    ASSERT_TRUE(game->Ok()) << game->Error();
  }
  void TearDown() override {
    game.reset();
    Input::Reset();
    HapticsDevice::SetCurrent(nullptr);
    GlFixture::TearDown();
  }
  bool Tap(const std::string& control) {
    SceneObject* o = UIInput::FindControl(game->GetScene(), control);
    if (!o || !UIInput::IsTappable(*o)) return false;
    Input::QueuePress(*UIInput::ScreenCenterOf(*o));
    return true;
  }
  // The colour of a control's face, below its caption, in the frame just read.
  const std::uint8_t* Face(const pixels::Image& img, const std::string& control) {
    SceneObject* o = UIInput::FindControl(game->GetScene(), control);
    const UIRectangle r = o->GetComponent<UIRect>()->ScreenRect();
    const int x = static_cast<int>(r.x + r.width * 0.5f), y = static_cast<int>(r.y + r.height * 0.14f);
    return img.At(x, img.height - 1 - y);
  }

  std::unique_ptr<Game> game;
};

TEST_F(GameFramesTest, StartScreenShowsTitleAndABigGreenPlayButton) {
  const pixels::Image img = Draw(game->GetScene(), 10, "game-start");
  // White title letters in the top third.
  EXPECT_GT(pixels::CountExact(img, Color::White(), 0, 0, img.width, img.height / 3, 10), 2000);
  // The play button: green around its sign.
  const int w = img.width, h = img.height;
  EXPECT_GT(pixels::CountHue(img, Color(0.27f, 0.78f, 0.36f), 0, h / 2, w, h, 10.0f, 0.4f), w * h / 40);
  ASSERT_TRUE(Tap("SettingsButton"));
  const pixels::Image settings = Draw(game->GetScene(), 3, "game-settings");
  // The settings panel is a light card in the middle with its two switches.
  const auto* centre = settings.At(w / 2, h / 2);
  EXPECT_GT(centre[0], 220);
  EXPECT_GT(pixels::CountHue(settings, Color(0.27f, 0.78f, 0.36f), w / 2, h / 4, w, h / 2, 10.0f, 0.4f), 1000);
}

TEST_F(GameFramesTest, WinAndLoseScreensShowTheirWordsOverTheLevel) {
  Draw(game->GetScene(), 2, "game-before-win");
  EventsManager::OnEnableScreen("WinScreen", true);
  const pixels::Image win = Draw(game->GetScene(), 30, "game-win");
  const int w = win.width, h = win.height;
  // The praise word in gold, the NEXT button in green.
  EXPECT_GT(pixels::CountHue(win, Color(1.0f, 0.8f, 0.16f), 0, h / 5, w, h / 2, 8.0f, 0.5f, 0.6f), 1500);
  const auto* next = Face(win, "NextLevelButton");
  EXPECT_GT(next[1], next[0] + 40);
  EventsManager::OnEnableScreen("LoseScreen", true);
  const pixels::Image lose = Draw(game->GetScene(), 3, "game-lose");
  EXPECT_GT(pixels::CountHue(lose, Color(1.0f, 0.42f, 0.38f), 0, h / 5, w, h / 2, 10.0f, 0.4f, 0.6f), 1500);
  const auto* retry = Face(lose, "RestartButton");
  EXPECT_GT(retry[0], retry[2] + 60);  // orange
}

}  // namespace
#endif
