// The screens: shows and hides the five screens by name, carries the handlers of every button
// and toggle on them, keeps the level, version and win labels, switches the confetti, and runs
// the coin collection that closes a won level and builds the next one.
//
// Screen names: "StartScreen", "GameScreen", "SettingsScreen", "WinScreen", "LoseScreen". The
// entry at index 1 of `screens` holds the flying coins, so it must be showing while the win
// screen is up (the scene puts the win screen there).
//
// A decided level always leads on: its coins are stored with the level reached at the win, and
// HOME from a won level moves on to the next one (from a lost one, builds it again), so no
// sequence of taps leaves a finished level in play.
//
// The two switches show the stored options at start and take effect at once: vibration through
// HapticManager, sound through EnableSoundEvent (a sound player reads the stored SoundConfig at
// start, on when it equals 1, and follows EnableSoundEvent from then on).
#pragma once
#include <string>
#include <vector>

#include "core/ConnectionList.h"
#include "platform/Handle.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"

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
  Handle<UIToggle> soundToggle;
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
  RoutineId _collectCoins = 0;
  // Asks the standing meeples for their coins as NEXT will, but only counts the answers.
  int CountCoinsWon();
  void StoreWonCoins(int coinsWon);
  // The end of a won level: the coins are put away, the start screen shows the next level.
  void LeaveWonLevel();
  int LevelIndex() const;
  void SetConfettis(bool active);
  void ShowLevel();

  // The outcome of the level in play, until the next level is built.
  bool _levelWon = false;
  bool _levelLost = false;
  bool _countingCoins = false;
  int _coinsCounted = 0;
  void RepaintSymbols();
  ConnectionList _subscriptions;
};
