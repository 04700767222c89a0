// Persisted values: keys, defaults, the not-handled members and the option events.
#include <gtest/gtest.h>

#include "core/EventsManager.h"
#include "core/PlayerDataManager.h"
#include "platform/Log.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemorySettingsStore.h"

// Each test gets a new memory store, installed before the component is created, so nothing stored
// by one test reaches the next.
class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
    data = scene.CreateObject("GameManager")->AddComponent<PlayerDataManager>();
    scene.Start();
  }
  Scene scene;
  PlayerDataManager* data = nullptr;
};

TEST_F(PlayerDataTest, EmptyStoreGivesTheDefaults) {
  EXPECT_EQ(data->ReturnInt(PLAYERDATA::Level), 1);
  EXPECT_EQ(data->ReturnInt(PLAYERDATA::HapticsConfig), 1);
  EXPECT_EQ(data->ReturnInt(PLAYERDATA::Coins), 0);
  EXPECT_EQ(data->ReturnInt(PLAYERDATA::HighAdDelay), 1);
  EXPECT_EQ(data->ReturnString(PLAYERDATA::Version), "");
}

TEST_F(PlayerDataTest, MembersUseTheirOwnKeys) {
  data->StoreInt(PLAYERDATA::SoundConfig, 0);
  data->StoreInt(PLAYERDATA::SessionForDelayChange, 3);
  data->StoreInt(PLAYERDATA::Coins, 42);
  data->StoreString(PLAYERDATA::Version, "1.0");
  auto& store = SettingsStore::Current();
  // Reads the store directly to pin the key names, which differ from the member names here. The
  // fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store.GetInt("Sound", -1), 0);
  EXPECT_EQ(store.GetInt("Sessions", -1), 3);
  EXPECT_EQ(data->ReturnInt(PLAYERDATA::Coins), 42);
  EXPECT_EQ(store.GetString("Version", ""), "1.0");
}

TEST_F(PlayerDataTest, UnhandledMembersLogAndStoreNothing) {
  LogCapture capture;
  EXPECT_EQ(data->ReturnInt(PLAYERDATA::Version), -1);
  data->StoreInt(PLAYERDATA::Version, 5);
  data->StoreString(PLAYERDATA::Coins, "x");
  // A value outside the enum has no name, so the log line carries its number instead.
  EXPECT_EQ(data->ReturnInt(static_cast<PLAYERDATA>(99)), -1);
  EXPECT_EQ(capture.Count(LogLevel::INFO, "Player Data Version is not handled in PlayerDataManager"), 1);
  EXPECT_EQ(capture.Count(LogLevel::INFO, "Player Data Version with value 5 is not handled in PlayerDataManager"), 1);
  EXPECT_EQ(capture.Count(LogLevel::INFO, "Player Data Coins with value x is not handled in PlayerDataManager"), 1);
  EXPECT_EQ(capture.Count(LogLevel::INFO, "Player Data 99 is not handled"), 1);
  EXPECT_FALSE(SettingsStore::Current().HasKey("Version"));
  // Coins defaults to 0 through ReturnInt, so the store is asked with -7: getting it back shows
  // that the refused string left no number behind.
  EXPECT_EQ(SettingsStore::Current().GetInt("Coins", -7), -7);
}

TEST_F(PlayerDataTest, OptionEventsStoreOnlyWhileEnabled) {
  // The default is 1, so the 0 read next can only come from this event.
  EventsManager::OnEnableHaptics(false);
  EXPECT_EQ(data->ReturnInt(PLAYERDATA::HapticsConfig), 0);
  data->SetEnabled(false);
  EventsManager::OnEnableHaptics(true);
  EventsManager::OnStorePrefsInt(PLAYERDATA::Coins, 9);
  // Still the 0 from before: the disabled component ignored both events, and Coins gives its
  // default.
  EXPECT_EQ(data->ReturnInt(PLAYERDATA::HapticsConfig), 0);
  EXPECT_EQ(data->ReturnInt(PLAYERDATA::Coins), 0);
}
