// One reset puts back what a game leaves in the process: installed services, event
// subscriptions, the clock, the screen, queued input, resource overrides and the level document.
#include <gtest/gtest.h>

#include "core/Event.h"
#include "core/EventsManager.h"
#include "levels/XMLLoader.h"
#include "platform/ProcessState.h"
#include "platform/Screen.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"
#include "platform/services/Ads.h"
#include "platform/services/LocalAds.h"

namespace {
// The first test changes several kinds of process-wide state, calls ProcessState::Reset once and
// checks that each is back at its starting value. The second registers reset actions directly:
// they are kept by owner address, a later one replaces the earlier, and Forget removes it. Hearer
// only counts the events that reach it.
struct Hearer {
  int heard = 0;
  void Heard() { ++heard; }
};
}  // namespace

TEST(ProcessState, OneResetPutsBackWhatAGameLeavesBehind) {
  Hearer hearer;
  {
    Scene scene;
    scene.Start();
    AdsService::Current().Initialize("1234567", true);
    // 90 frames of 1/60 s are 1.5 s, enough for the ads to finish initializing, and they move the
    // clock off zero so that its reset can be seen.
    for (int i = 0; i < 90; ++i) scene.Tick(1 / 60.f);
    ASSERT_TRUE(AdsService::Current().IsInitialized());
  }
  EventsManager::LevelWonEvent.Subscribe(&hearer, &Hearer::Heard);
  Time::SetTimeScale(0);
  Screen::SetSize(390, 844);
  Input::QueuePress({5, 5});
  Resources::Override("levels", "<root/>");
  XMLLoader::LoadLevelsXML("levels");
  // A root without levels still counts as loaded, so the false expected after the reset is a real
  // change.
  ASSERT_TRUE(XMLLoader::Loaded());

  ProcessState::Reset();

  EXPECT_FALSE(AdsService::Current().IsInitialized()) << "a fresh ads backend";
  EventsManager::LevelWonEvent.Raise();
  EXPECT_EQ(hearer.heard, 0) << "no subscriber of the last game hears the next";
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(Time::GameTime(), 0.0);
  EXPECT_EQ(Time::RealTime(), 0.0);
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  // The press was only queued, so a frame has to begin before its absence means anything.
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetPointerDown()) << "the queued press went";
  EXPECT_NE(Resources::LoadText("levels"), "<root/>") << "the shipped document again";
  EXPECT_FALSE(XMLLoader::Loaded());
  EXPECT_EQ(XMLLoader::ReturnNumberOfLevels(), 0);
}

TEST(ProcessState, StateThatWentIsForgotten) {
  int resets = 0;
  {
    int owner = 0;
    ProcessState::OnReset(&owner, [&resets] { ++resets; });
    ProcessState::OnReset(&owner, [&resets] { resets += 10; });  // replaces the first
    ProcessState::Reset();
    // Running both actions would give 11; 10 shows that only the second was kept.
    EXPECT_EQ(resets, 10);
    // The owner's address is the key, so it is forgotten before the owner goes out of scope.
    ProcessState::Forget(&owner);
  }
  { Event<int> gone; }  // an event forgets itself when it goes
  ProcessState::Reset();
  EXPECT_EQ(resets, 10);
}
