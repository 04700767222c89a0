// A small game scene around the real screen content: the game manager object (flow controller,
// player data, ads), the main camera, haptics and analytics, and the screens of ScreenContent.
// Taps go through the real input path.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/Haptics.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UIInput.h"
#include "services/AnalyticsManager.h"
#include "services/HapticManager.h"
#include "ui/UIManager.h"

// Stands in for a standing meeple: it answers the coin request with its own placement.
struct TestCoinPayer : Component {
  void OnEnable() override { EventsManagerExtension::SpawnCoinsEvent.Subscribe(this, &TestCoinPayer::SpawnCoin); }
  void OnDisable() override { EventsManagerExtension::SpawnCoinsEvent.Unsubscribe(this, &TestCoinPayer::SpawnCoin); }
  void SpawnCoin() { EventsManagerExtension::OnCollectCoin(gameObject); }
};

// Stands in for the tube selection: counts the presses it sees in its frame step.
struct GamePressProbe : Component {
  int presses = 0;
  void OnFrame() override {
    if (Input::GetPointerDown()) ++presses;
  }
};

class ScreensFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Screen::SetSize(1080, 1920);
    SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
    auto device = std::make_unique<RecordingHaptics>();
    haptics = device.get();
    HapticsDevice::SetCurrent(std::move(device));
    AnalyticsLog::Shared().SetDataDirectory("");
    AnalyticsLog::Shared().ClearRecent();

    refs.options.showAds = false;
    refs.gameManager = scene.CreateObject("GameManager");
    gm = refs.gameManager->AddComponent<GameManager>();
    refs.gameManager->AddComponent<PlayerDataManager>();
    refs.camera = scene.CreateObject("Main Camera");
    refs.camera->localPosition = {0.0f, 14.0f, -13.0f};
    refs.camera->LookAt({0.0f, 0.0f, 2.0f});
    refs.camera->AddComponent<Camera>();
    probe = scene.CreateObject("Game")->AddComponent<GamePressProbe>();
    BuildScreens(scene, refs);
    scene.CreateObject("HapticManager")->AddComponent<HapticManager>();
    scene.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    ui = refs.canvas->GetComponent<UIManager>();
  }
  void TearDown() override {
    Input::Reset();
    Time::SetTimeScale(1);
    HapticsDevice::SetCurrent(nullptr);
    AnalyticsLog::Shared().ClearRecent();
  }

  // Starts the scene and runs its first frame (the level bracket, SetOptions).
  void Boot() {
    scene.Start();
    Frame();
  }
  void Frame() { scene.Tick(1 / 60.f); }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
  }
  // Taps a control by name through the pointer, as a player would; false when it is not there.
  bool Tap(const std::string& controlName) {
    SceneObject* control = UIInput::FindControl(scene, controlName);
    if (!control || !UIInput::IsTappable(*control)) return false;
    Input::QueuePress(*UIInput::ScreenCenterOf(*control));
    Frame();
    return true;
  }
  SceneObject* ScreenNamed(const std::string& name) const {
    for (const auto& s : ui->screens)
      if (s && s->name == name) return s.Get();
    return nullptr;
  }
  bool Shown(const std::string& name) const { return ScreenNamed(name)->ActiveSelf(); }
  std::string ShownScreens() const {
    std::string out;
    for (const auto& s : ui->screens)
      if (s->ActiveSelf()) out += (out.empty() ? "" : ",") + s->name;
    return out;
  }
  SceneObject* AddMeeple(const glm::vec3& position) {
    SceneObject* m = scene.CreateObject("Meeple");
    m->localPosition = position;
    m->AddComponent<TestCoinPayer>();
    return m;
  }
  int Stored(const char* key, int fallback = -1) const { return SettingsStore::Current().GetInt(key, fallback); }

  Scene scene;
  SceneRefs refs;
  GameManager* gm = nullptr;
  UIManager* ui = nullptr;
  GamePressProbe* probe = nullptr;
  RecordingHaptics* haptics = nullptr;
};
