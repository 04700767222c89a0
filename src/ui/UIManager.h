// The screens: shows and hides the five screens by name, carries the handlers of every button
// and toggle on them, keeps the level, version and win labels, switches the confetti, and runs
// the coin collection that closes a won level and builds the next one.
//
// Screen names: "StartScreen", "GameScreen", "SettingsScreen", "WinScreen", "LoseScreen". The
// entry at index 1 of `screens` holds the flying coins, so it must be showing while the win
// screen is up (the scene puts the win screen there).
#pragma once
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/scene/Scene.h"

class UILabel;
class UIRect;
class UIToggle;

class UIManager : public Component {
 public:
  static constexpr float WIN_SCREEN_DELAY = 0.8f;

  std::vector<Handle<SceneObject>> screens;
  std::vector<Handle<SceneObject>> confettis;
  Handle<UILabel> winText;
  Handle<UILabel> levelNumber;
  Handle<UILabel> versionText;
  Handle<UIToggle> hapticsToggle;
  Handle<UIToggle> symbolsToggle;
  Handle<UILabel> loseShortfall;
  Handle<UILabel> loseTip;
  ObjectTemplate coin;
  Handle<UIRect> coinCollectionArea;
  std::vector<Handle<SceneObject>> coinsSpawned;  // the coin images of the running collection
  bool collectingCoins = false;

  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }
  void OnFirstFrame() override { SetOptions(); }

  // Control handlers, bound to the screens' buttons and toggles by the scene.
  void BtnPlay();
  void BtnSettings();
  void BtnHome();
  void BtnNextLevel();
  void BtnRestartlevel();
  void BtnVibration(UIToggle& toggle);
  void BtnSound(UIToggle& toggle);
  void BtnSymbols(UIToggle& toggle);

  void EnableScreen(std::string screenName, bool disableAllOtherScreens);
  void DisableScreen(const std::string& screenName);
  void SetOptions();
  void SetLevelLabel();
  void LevelWon();
  void LevelLost();
  void CollectCoin(SceneObject* coinCollected);

  void RegisterToEvents();
  void UnregisterFromEvents();

  // Where a scene position is seen on the screens, in the canvas space of `rect`: the main
  // camera's projection, kept inside the canvas; the canvas's centre without a camera.
  static glm::vec2 ScreenLayoutPointOf(const glm::vec3& worldPosition, const UIRect& rect);

 private:
  Routine DelayWon();
  RoutineId _delayWon = 0;
  Routine CollectCoins();
  int LevelIndex() const;
  void SetConfettis(bool active);
  void ShowLevel();
  void RepaintSymbols();
};
