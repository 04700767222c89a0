// The screens' rules: switching by name, the settings button, the toggles and their stored
// options, the play, win and lose screens, the level and version labels.
#include <algorithm>

#include "platform/Log.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIToggle.h"
#include "ui/LevelCompleteWords.h"
#include "ui/ScreensFixture.h"

using UIManagerTest = ScreensFixture;

// The probe counts presses that get past the controls to the level. The same point, 200 by 1000,
// is pressed on the start screen and again during play: the count stays 0 the first time and
// becomes 1 the second, so the screen shown makes the difference and not the position.
TEST_F(UIManagerTest, TheGameOpensOnTheStartScreenAndTapsOnItNeverReachTheLevel) {
  Boot();
  EXPECT_EQ(ShownScreens(), "StartScreen");
  EXPECT_EQ(ui->screens[1]->name, "WinScreen") << "the coins are made in the second screen";
  Input::QueuePress({200, 1000});
  Frame();
  EXPECT_EQ(probe->presses, 0);
  ASSERT_TRUE(Tap("PlayButton"));
  EXPECT_EQ(probe->presses, 0) << "the play tap must not also reach the tubes";
  EXPECT_EQ(ShownScreens(), "GameScreen");
  EXPECT_TRUE(gm->gameStarted);
  Input::QueuePress({200, 1000});
  Frame();
  EXPECT_EQ(probe->presses, 1) << "during play, taps off the controls reach the level";
}

// The second argument decides whether the other screens are hidden: true switches to the named
// screen, false adds it to what is already shown.
TEST_F(UIManagerTest, EnableScreenShowsEveryScreenOfTheNameAndHidesOthersOnlyWhenAsked) {
  Boot();
  ui->EnableScreen("GameScreen", true);
  EXPECT_EQ(ShownScreens(), "GameScreen");
  ui->EnableScreen("SettingsScreen", false);
  EXPECT_EQ(ShownScreens(), "GameScreen,SettingsScreen");
  ui->DisableScreen("SettingsScreen");
  EXPECT_EQ(ShownScreens(), "GameScreen");
  // No entry matches, yet the others are still hidden, so a misspelt name with true leaves nothing
  // on show.
  ui->EnableScreen("gamescreen", true);  // names are case-sensitive
  EXPECT_EQ(ShownScreens(), "");
  // The second entry of the same name starts inactive, so seeing the name twice proves that the
  // search goes on past its first match. The event must give the same result as the direct call.
  SceneObject* second = scene.CreateObject("LoseScreen", refs.canvas);
  second->SetActive(false);
  ui->screens.push_back(second);
  EventsManager::OnEnableScreen("LoseScreen", true);
  EXPECT_EQ(ShownScreens(), "LoseScreen,LoseScreen");
}

// Three ways lead out of settings: the button again and the close button return to the screen
// underneath, while the home button also leaves the game screen for the start screen.
TEST_F(UIManagerTest, TheSettingsButtonOpensAndClosesSettingsOverTheCurrentScreen) {
  Boot();
  ASSERT_TRUE(Tap("PlayButton"));
  ASSERT_TRUE(Tap("SettingsButton"));
  EXPECT_EQ(ShownScreens(), "GameScreen,SettingsScreen");
  EXPECT_EQ(probe->presses, 0) << "a tap on the settings panel stays on it";
  ASSERT_TRUE(Tap("SettingsButton"));
  EXPECT_EQ(ShownScreens(), "GameScreen");
  ASSERT_TRUE(Tap("SettingsButton"));
  ASSERT_TRUE(Tap("SettingsCloseButton"));
  EXPECT_EQ(ShownScreens(), "GameScreen");
  ASSERT_TRUE(Tap("SettingsButton"));
  ASSERT_TRUE(Tap("HomeButton"));
  EXPECT_EQ(ShownScreens(), "StartScreen");

  // Without a settings screen the button reports the missing entry and changes nothing.
  ui->screens.erase(std::remove_if(ui->screens.begin(), ui->screens.end(),
                                   [](const Handle<SceneObject>& s) { return s->name == "SettingsScreen"; }),
                    ui->screens.end());
  // The capture starts after the entry is removed and covers this one call, which must log exactly
  // one error naming the screen.
  LogCapture capture;
  ui->BtnSettings();
  EXPECT_EQ(capture.Count(LogLevel::ERROR, "SettingsScreen"), 1);
  EXPECT_EQ(ShownScreens(), "StartScreen");
}

// Settings is opened over each other screen in turn and closed again before the next round.
// Without the close, the name check at the end of the round would also find SettingsScreen.
TEST_F(UIManagerTest, SettingsOpensInFrontOfEveryScreenAndAllItsControlsTakeTaps) {
  Boot();
  for (const auto& screen : ui->screens) {
    const std::string name = screen->name;
    if (name == "SettingsScreen") continue;
    ui->EnableScreen(name, true);
    ASSERT_TRUE(Tap("SettingsButton")) << name;
    for (const char* control : {"SettingsCloseButton", "VibrationToggle", "SoundToggle", "HomeButton"})
      EXPECT_TRUE(UIInput::IsTappable(*UIInput::FindControl(scene, control))) << control << " over " << name;
    ASSERT_TRUE(Tap("SettingsCloseButton")) << name;
    EXPECT_EQ(ShownScreens(), name);
  }
}

TEST_F(UIManagerTest, TogglesTakeEffectAtOnceAndStoreTheirOptions) {
  struct SoundSeen {
    std::vector<bool> seen;
    void Enable(bool on) { seen.push_back(on); }
  } sound;
  // Subscribed before Boot, so the exact list at the end, off then on, also demands that starting
  // up raises no sound event of its own.
  EventsManager::EnableSoundEvent.Subscribe(&sound, &SoundSeen::Enable);
  Boot();
  ASSERT_TRUE(Tap("SettingsButton"));
  ASSERT_TRUE(Tap("VibrationToggle"));
  EXPECT_EQ(Stored("Haptics"), 0);
  EXPECT_FALSE(HapticManager::Singleton->Vibrate());
  HapticManager::Singleton->PlayHaptic("Medium");
  EXPECT_TRUE(haptics->played.empty()) << "switched off, the phone stops vibrating at once";
  ASSERT_TRUE(Tap("VibrationToggle"));
  EXPECT_EQ(Stored("Haptics"), 1);
  HapticManager::Singleton->PlayHaptic("Medium");
  // One entry in total: the play asked for while switched off left none behind.
  EXPECT_EQ(haptics->played.size(), 1u);
  ASSERT_TRUE(Tap("SoundToggle"));
  EXPECT_EQ(Stored("Sound"), 0);
  ASSERT_TRUE(Tap("SoundToggle"));
  EXPECT_EQ(Stored("Sound"), 1);
  // The event outlives this test and holds the address of a local, so the listener must be taken
  // off before it goes out of scope.
  EventsManager::EnableSoundEvent.Unsubscribe(&sound, &SoundSeen::Enable);
  EXPECT_EQ(sound.seen, (std::vector<bool>{false, true})) << "a sound player hears each change at once";
}

struct OptionCase {
  const char* key;  // the option under test; the other one is stored as the opposite
  // Any negative value skips the write, which leaves the key absent.
  int stored;       // -1: nothing stored
  // The state expected of the option once the game has started.
  bool on;
};
// GoogleTest finds this by argument type and uses it to describe a case in its output, in place of
// raw bytes.
void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.key << " stored " << c.stored; }
class StoredOptionsTest : public ScreensFixture, public ::testing::WithParamInterface<OptionCase> {};

// Both options are written before Boot, because the toggles take their state from the store at
// start. For Haptics stored as 0, Sound is stored as 1, so vibration must come up off and sound
// on; code that read the wrong key would get both reversed.
TEST_P(StoredOptionsTest, SetTheTogglesAndHapticsAtStart) {
  const OptionCase c = GetParam();
  const bool haptics = std::string(c.key) == "Haptics";
  if (c.stored >= 0) SettingsStore::Current().SetInt(c.key, c.stored);
  SettingsStore::Current().SetInt(haptics ? "Sound" : "Haptics", c.on ? 0 : 1);
  Boot();
  EXPECT_EQ(ui->hapticsToggle->IsOn(), haptics ? c.on : !c.on);
  EXPECT_EQ(HapticManager::Singleton->Vibrate(), haptics ? c.on : !c.on);
  EXPECT_EQ(ui->soundToggle->IsOn(), haptics ? !c.on : c.on);
  if (c.stored < 0) {
    EXPECT_FALSE(SettingsStore::Current().HasKey(c.key)) << "showing the option stores nothing";
  }
  EXPECT_EQ(ui->versionText->text, std::string("v") + MM_VERSION);
}

// An absent option counts as on. Of the stored values tried, 1 alone means on: 2 is expected to be
// off, so a test for non-zero would fail here.
INSTANTIATE_TEST_SUITE_P(UIManager, StoredOptionsTest,
                         ::testing::Values(OptionCase{"Haptics", -1, true}, OptionCase{"Haptics", 1, true},
                                           OptionCase{"Haptics", 0, false}, OptionCase{"Haptics", 2, false},
                                           OptionCase{"Sound", -1, true}, OptionCase{"Sound", 1, true},
                                           OptionCase{"Sound", 0, false}, OptionCase{"Sound", 2, false}));

// The confetti is switched on first so that the play tap has something to clear. One tap yields
// exactly two lines in a fixed order: the progression one pads the level to five digits, 1
// becoming 00001, and the level_start one carries the plain number.
TEST_F(UIManagerTest, PlayReportsTheLevelStartAndClearsTheConfetti) {
  SettingsStore::Current().SetInt("Level", 1);
  Boot();
  for (auto& c : ui->confettis) c->SetActive(true);
  ASSERT_TRUE(Tap("PlayButton"));
  for (auto& c : ui->confettis) EXPECT_FALSE(c->ActiveSelf());
  const auto& lines = AnalyticsLog::Shared().RecentLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("service":"progression","event":"start","parameters":{"progression01":"00001")"),
            std::string::npos);
  EXPECT_NE(lines[1].find(R"("event":"level_start","parameters":{"level_number":1,)"), std::string::npos);
}

TEST_F(UIManagerTest, TheLevelLabelFollowsEveryLoad) {
  Boot();
  EXPECT_EQ(ui->levelNumber->text, "LEVEL 1");
  // The index is set before the event, since the label is rewritten from the current level when
  // the load is announced.
  gm->SetLevelIndex(12);
  EventsManager::OnLevelLoaded();
  EXPECT_EQ(ui->levelNumber->text, "LEVEL 12");
}

// The win screen is still absent after 0.7 s and present after 0.85 s, so the pause must end
// between the two. The vibration and the confetti come with the screen, not with the win itself.
TEST_F(UIManagerTest, AWinShowsTheWinScreenAfterAPauseAndALossAtOnce) {
  Boot();
  ASSERT_TRUE(Tap("PlayButton"));
  EventsManager::OnLevelWon();
  Run(0.7f);
  EXPECT_EQ(ShownScreens(), "GameScreen");
  EXPECT_TRUE(haptics->played.empty());
  Run(0.15f);
  EXPECT_EQ(ShownScreens(), "WinScreen");
  ASSERT_EQ(haptics->played.size(), 1u);
  EXPECT_EQ(haptics->played[0].pattern, HapticPattern::MEDIUM_IMPACT);
  const auto& words = LevelCompleteWords::levelCompleteWords();
  EXPECT_NE(std::find(words.begin(), words.end(), ui->winText->text), words.end());
  ASSERT_EQ(ui->confettis.size(), 2u);
  for (auto& c : ui->confettis) EXPECT_TRUE(c->ActiveSelf());

  // No frame is run before the checks, so the lose screen and its vibration must happen inside the
  // event call. The count of 2 is one for the win and one for the loss.
  EventsManager::OnLevelLost();
  EXPECT_EQ(ShownScreens(), "LoseScreen");
  EXPECT_EQ(haptics->played.size(), 2u);
  ASSERT_TRUE(Tap("RestartButton"));
  // Restart leads back to the start screen and not straight into play.
  EXPECT_EQ(ShownScreens(), "StartScreen");
  EXPECT_NE(AnalyticsLog::Shared().RecentLines().back().find(R"("event":"level_restart")"), std::string::npos);
  EXPECT_NE(AnalyticsLog::Shared().RecentLines().back().find(R"("result":"restart")"), std::string::npos);
}

TEST_F(UIManagerTest, AWinScreenStillWaitingDoesNotShowOverANewLevel) {
  Boot();
  ASSERT_TRUE(Tap("PlayButton"));
  EventsManager::OnLevelWon();
  Run(0.3f);
  EventsManager::OnLoadDevLevel(+1);  // the developer panel jumps during the pause
  // Together with the 0.3 s before the jump this makes 1.3 s, well past the pause of a normal win.
  // No vibration may have played either, so the whole delayed step has to be dropped, not just its
  // screen hidden.
  Run(1.0f);
  EXPECT_EQ(ShownScreens(), "GameScreen");
  EXPECT_TRUE(haptics->played.empty());
}
