// Haptic types to patterns, the vibrate switch and the singleton rule.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/Haptics.h"
#include "services/HapticManager.h"

// Plays haptics by name through a HapticManager and reads the resulting patterns from a recording
// device. The device is installed before the manager is created and the scene started, and the
// fixture keeps a plain pointer to it after giving it away. TearDown removes the device, which is
// shared by the whole process.
class HapticManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = std::make_unique<RecordingHaptics>();
    recorder = device.get();
    HapticsDevice::SetCurrent(std::move(device));
    haptics = scene.CreateObject("Haptics")->AddComponent<HapticManager>();
    scene.Start();
  }
  void TearDown() override { HapticsDevice::SetCurrent(nullptr); }
  Scene scene;
  HapticManager* haptics = nullptr;
  RecordingHaptics* recorder = nullptr;
};

TEST_F(HapticManagerTest, TypesMapToPatternsWithoutFallback) {
  LogCapture capture;
  haptics->PlayHaptic("Medium");
  haptics->PlayHaptic("Light");
  haptics->PlayHaptic("Warning");
  haptics->PlayHaptic("medium");
  ASSERT_EQ(recorder->played.size(), 4u);
  EXPECT_EQ(recorder->played[0].pattern, HapticPattern::MEDIUM_IMPACT);
  EXPECT_EQ(recorder->played[1].pattern, HapticPattern::LIGHT_IMPACT);
  EXPECT_EQ(recorder->played[2].pattern, HapticPattern::WARNING);
  // Names are case-sensitive: "medium" is unknown, so it plays the warning pattern and logs that
  // once.
  EXPECT_EQ(recorder->played[3].pattern, HapticPattern::WARNING);
  for (const auto& p : recorder->played) EXPECT_FALSE(p.allowFallback);
  EXPECT_EQ(capture.Count(LogLevel::INFO, "Haptic medium not found. Playing 'Waning' Haptic instead"), 1);
}

TEST_F(HapticManagerTest, SilencedManagerNeitherPlaysNorLogs) {
  LogCapture capture;
  haptics->SetVibrate(false);
  haptics->PlayHaptic("Medium");
  // An unknown name normally logs a line, so this shows that the switch is checked before the name
  // is looked up.
  haptics->PlayHaptic("Nope");
  EXPECT_TRUE(recorder->played.empty());
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(HapticManagerTest, ASecondManagerDestroysItsWholeObject) {
  LogCapture capture;
  SceneObject* other = scene.CreateObject("Second");
  other->AddComponent<HapticManager>();
  EXPECT_EQ(HapticManager::Singleton.Get(), haptics);
  EXPECT_TRUE(other->IsDestroyed());
  EXPECT_EQ(capture.Count(LogLevel::ERROR, "Found two instances of Singleton Haptic Manger. Destroying Second"), 1);
  // Destroying the holder frees the singleton, so the next manager takes the place instead of
  // being destroyed as a duplicate.
  scene.Destroy(haptics->gameObject);
  SceneObject* third = scene.CreateObject("Third");
  auto* replacement = third->AddComponent<HapticManager>();
  EXPECT_EQ(HapticManager::Singleton.Get(), replacement);
}
