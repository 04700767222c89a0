// Frames of the real game, drawn by the GL renderer and read back: the screens as a player
// meets them, reached through taps on the same input path the autoplayer uses.
#ifdef MM_HAVE_SDL
#include <gtest/gtest.h>

#include "levels/XMLLoader.h"

#include <memory>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "content/Game.h"
#include "core/EventsManager.h"
#include "platform/Callback.h"
#include "platform/Random.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/Haptics.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIRect.h"
#include "platform/render/gl/GlFixture.h"
#include "platform/render/PixelChecks.h"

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

  // Runs game frames without drawing until `done` holds (at most `limit` frames).
  bool RunUntil(const Callback<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      game->Frame(1.0f / 60.0f);
    }
    return done();
  }
  int ArrowsShown(const std::string& name) {
    std::vector<MeshRenderer*> renderers;
    for (SceneObject* root : game->GetScene().Roots()) root->GetComponentsInChildren(renderers);
    int n = 0;
    for (auto* r : renderers)
      if (r->gameObject->name == name && r->mesh == "arrow" && r->material.color.a >= 1.0f) ++n;
    return n;
  }

  std::unique_ptr<Game> game;
};

// Level 1 of the shipped levels, read from the document: its sky, player and meeple colours.
Color DocumentColour(const std::string& text) {
  Color c;
  EXPECT_TRUE(TryParseHtmlColor("#" + text, c)) << text;
  return c;
}

TEST_F(GameFramesTest, ALevelInPlayShowsItsSkyTubesAndMeeplesInTheFittedView) {
  Random::Seed(7);
  AutoPlayer::Options play;
  play.levels = 1;
  AutoPlayer player(*game, play);
  // The built-in player taps PLAY and takes a first meeple out: its entry arrows show.
  ASSERT_TRUE(RunUntil([&] { return ArrowsShown("EntryArrow") > 0; }, 1200));
  const pixels::Image img = Draw(game->GetScene(), 1, "game-level1-selected");
  const int w = img.width, h = img.height;
  const int viewH = static_cast<int>(w / 1.25f), top = (h - viewH) / 2, bottom = top + viewH;
  // The 5:4 view; the bars the camera clears to black above and below it are covered by dark
  // bands in the hue of the level's sky, no pixel of them left black (the counters and the
  // play controls stand on the bands, so most of a band row, not all of it, shows the band).
  const Color sky = DocumentColour(XMLLoader::ReturnSkyColor(1));
  for (int y0 : {bottom + 40, top - 80}) {
    EXPECT_EQ(pixels::CountExact(img, Color::Black(), 0, y0, w, y0 + 40, 0), 0) << y0;
    EXPECT_GT(pixels::CountHue(img, sky, 0, y0, w, y0 + 40, 20.0f, 0.2f, 0.1f), w * 40 * 3 / 4) << y0;
  }
  // Level 1's sky around the level, the curtains of its tubes in the player colour, and
  // meeples of both its colours in the row.
  const Color playerColour = DocumentColour(XMLLoader::ReturnPlayerColor(1));
  EXPECT_GT(pixels::CountHue(img, sky, 0, top, w, bottom, 8.0f, 0.3f, 0.5f), w * viewH / 6);
  EXPECT_GT(pixels::CountHue(img, playerColour, 0, top, w, bottom, 8.0f, 0.4f), 300);
  for (const std::string& text : XMLLoader::ReturnColorsInLevel(1))
    EXPECT_GT(pixels::CountHue(img, DocumentColour(text), 0, top, w, bottom, 6.0f, 0.5f), 40) << text;
}

TEST_F(GameFramesTest, AWonLevelBurstsIntoConfettiThenShowsThePraiseWordAndNext) {
  Random::Seed(7);
  AutoPlayer::Options play;
  play.levels = 1;
  AutoPlayer player(*game, play);
  SceneObject* confetti = game->GetScene().Find("ConfettiLeft");
  SceneObject* winScreen = game->GetScene().Find("WinScreen");
  ASSERT_NE(confetti, nullptr);
  ASSERT_NE(winScreen, nullptr);
  // The confetti bursts as the win screen opens, behind its dimming.
  ASSERT_TRUE(RunUntil([&] { return confetti->ActiveSelf(); }, 6000));
  const pixels::Image burst = Draw(game->GetScene(), 20, "game-level1-confetti");
  const int w = burst.width, h = burst.height;
  int colours = 0;
  for (const Color& c : {Color(1.0f, 0.27f, 0.36f), Color(0.22f, 0.75f, 1.0f), Color(0.45f, 0.9f, 0.35f),
                         Color(0.75f, 0.4f, 1.0f), Color(1.0f, 0.78f, 0.1f)})
    if (pixels::CountHue(burst, c, 0, h / 4, w, h * 3 / 4, 7.0f, 0.35f, 0.2f) > 30) ++colours;
  EXPECT_GE(colours, 3);

  ASSERT_TRUE(RunUntil([&] { return winScreen->ActiveSelf(); }, 600));
  const pixels::Image img = Draw(game->GetScene(), 3, "game-level1-won");
  // The praise word over the band above the view, leaving the survivors in sight.
  EXPECT_GT(pixels::CountHue(img, Color(1.0f, 0.8f, 0.16f), 0, h / 10, w, h / 3, 8.0f, 0.5f, 0.6f), 1500);
  const auto* next = Face(img, "NextLevelButton");
  EXPECT_GT(next[1], next[0] + 40);
}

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
  // The praise word in gold above the view, the NEXT button in green.
  EXPECT_GT(pixels::CountHue(win, Color(1.0f, 0.8f, 0.16f), 0, h / 10, w, h / 3, 8.0f, 0.5f, 0.6f), 1500);
  const auto* next = Face(win, "NextLevelButton");
  EXPECT_GT(next[1], next[0] + 40);
  EventsManager::OnEnableScreen("LoseScreen", true);
  const pixels::Image lose = Draw(game->GetScene(), 3, "game-lose");
  EXPECT_GT(pixels::CountHue(lose, Color(1.0f, 0.42f, 0.38f), 0, h / 10, w, h / 3, 10.0f, 0.4f, 0.6f), 1500);
  const auto* retry = Face(lose, "RestartButton");
  EXPECT_GT(retry[0], retry[2] + 60);  // orange
}

}  // namespace
#endif
