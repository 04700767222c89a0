// Screen switching, the button handlers, the win and lose screens and the coin collection.
#include "ui/UIManager.h"

#include <climits>

#include "core/EventsManager.h"
#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIToggle.h"
#include "services/AnalyticsManager.h"
#include "services/HapticManager.h"
#include "ui/Coin.h"
#include "ui/LevelCompleteWords.h"
#include "ui/LoseAdvice.h"
#include "battle/FinishSequence.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/MeepleSymbols.h"
#include "puzzle/Tube.h"

// Turns game events and button taps into screen changes. A win stores its coins at once and shows
// the win screen after a delay; NEXT then makes the flying coins, and LeaveWonLevel loads the next
// level when they are gone. A loss shows its advice and leads to a restart. One spawn event serves
// both counting and flying, told apart by _countingCoins. The flags _levelWon and _levelLost tell
// HOME how to leave a decided level, until the next level loaded event clears them.
void UIManager::RegisterToEvents() {
  _subscriptions.Listen(EventsManager::LevelWonEvent, this, &UIManager::LevelWon);
  _subscriptions.Listen(EventsManager::LevelLostEvent, this, &UIManager::LevelLost);
  _subscriptions.Listen(EventsManager::EnableScreenEvent, this, &UIManager::EnableScreen);
  _subscriptions.Listen(EventsManager::LevelLoadedEvent, this, &UIManager::SetLevelLabel);
  _subscriptions.Listen(EventsManagerExtension::CollectCoinEvent, this, &UIManager::CollectCoin);
}

void UIManager::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }

int UIManager::LevelIndex() const {
  const GameManager* gm = GameManager::Singleton.Get();
  return gm ? gm->LevelIndex() : 0;
}

// A name that matches no screen hides them all when disableAllOtherScreens is set, and changes
// nothing otherwise.
void UIManager::EnableScreen(std::string screenName, bool disableAllOtherScreens) {
  for (const auto& handle : screens) {
    SceneObject* screen = handle.Get();
    if (!screen) continue;
    if (screen->name == screenName)
      screen->SetActive(true);
    else if (disableAllOtherScreens)
      screen->SetActive(false);
  }
}

void UIManager::DisableScreen(const std::string& screenName) {
  for (const auto& handle : screens)
    if (SceneObject* screen = handle.Get(); screen && screen->name == screenName) screen->SetActive(false);
}

void UIManager::SetConfettis(bool active) {
  for (const auto& handle : confettis)
    if (SceneObject* confetti = handle.Get()) confetti->SetActive(active);
}

void UIManager::BtnPlay() {
  EventsManager::OnPlayGame();
  EnableScreen("GameScreen", true);
  if (AnalyticsManager* analytics = AnalyticsManager::singleton.Get()) {
    analytics->SendPlayAnalytic(LevelIndex());
    analytics->LevelStartEvent(LevelIndex(), "normal", 0, 0);
  }
  SetConfettis(false);
}

void UIManager::BtnSettings() {
  SceneObject* settings = nullptr;
  for (const auto& handle : screens)
    if (SceneObject* screen = handle.Get(); screen && screen->name == "SettingsScreen") {
      settings = screen;
      break;
    }
  if (!settings) {
    Log::Error("Index was out of range: UIManager.screens holds no screen named \"SettingsScreen\"");
    return;
  }
  // The settings open over whatever is showing, without hiding it, so closing them needs no record
  // of the screen beneath.
  if (settings->ActiveInHierarchy())
    DisableScreen("SettingsScreen");
  else
    EnableScreen("SettingsScreen", false);
}

void UIManager::BtnHome() {
  // The start screen's PLAY must lead to a level that can be played: a decided level is left the
  // way its own screen leaves it.
  if (_levelWon) return LeaveWonLevel();
  if (_levelLost) return BtnRestartlevel();
  EnableScreen("StartScreen", true);
}

void UIManager::BtnNextLevel() {
  // Stays set until LeaveWonLevel ends, so a second tap during the flight cannot spawn a second
  // set of coins.
  if (collectingCoins) return;
  collectingCoins = true;
  // Every standing meeple answers at once with CollectCoinEvent, so CollectCoin has made one
  // coin per meeple before the collection starts waiting for them.
  EventsManagerExtension::OnSpawnCoins();
  _collectCoins = StartRoutine(CollectCoins());
}

// Reached from the lose screen's HOME and from a confirmed restart in PlayControls as well.
// _levelLost is not cleared here but in SetLevelLabel, when the level loaded event arrives.
void UIManager::BtnRestartlevel() {
  EnableScreen("StartScreen", true);
  EventsManager::OnLevelRestart();
  if (AnalyticsManager* analytics = AnalyticsManager::singleton.Get())
    analytics->LevelRestartEvent(LevelIndex(), "normal", 0, 0, "restart", 0, 0);
}

// The choice is applied, announced and stored as 1 or 0, the form SetOptions reads back.
void UIManager::BtnVibration(UIToggle& toggle) {
  if (HapticManager* hm = HapticManager::Singleton.Get()) hm->SetVibrate(toggle.IsOn());
  EventsManager::OnEnableHaptics(toggle.IsOn());
  EventsManager::OnStorePrefsInt(PLAYERDATA::HapticsConfig, toggle.IsOn() ? 1 : 0);
}

void UIManager::BtnSound(UIToggle& toggle) {
  EventsManager::OnEnableSound(toggle.IsOn());
  EventsManager::OnStorePrefsInt(PLAYERDATA::SoundConfig, toggle.IsOn() ? 1 : 0);
}

void UIManager::BtnSymbols(UIToggle& toggle) {
  MeepleSymbols::SetEnabled(toggle.IsOn());
  EventsManager::OnStorePrefsInt(PLAYERDATA::SymbolsConfig, toggle.IsOn() ? 1 : 0);
  // Comes after the switch is set, so that meeples already in the scene are asked to show their
  // symbols under the new setting.
  RepaintSymbols();
}

void UIManager::RepaintSymbols() {
  std::vector<Meeple*> meeples;
  for (SceneObject* root : GetScene().Roots()) {
    // Emptied for each root, so the loop below handles the meeples of that root alone.
    meeples.clear();
    root->GetComponentsInChildren(meeples);
    for (Meeple* m : meeples) m->ShowSymbol();
  }
}

// Brings the services and toggles in line with the stored settings; without player data all three
// count as on. The toggles are set without notifying, so their handlers do not store the values
// again. Haptics and sound are on only for exactly 1, symbols for anything but 0.
void UIManager::SetOptions() {
  if (UILabel* version = versionText.Get()) version->text = "v" + Application::Version();
  const GameManager* gm = GameManager::Singleton.Get();
  auto* data = gm ? gm->GetComponent<PlayerDataManager>() : nullptr;
  const int haptics = data ? data->ReturnInt(PLAYERDATA::HapticsConfig) : 1;
  if (HapticManager* hm = HapticManager::Singleton.Get()) hm->SetVibrate(haptics == 1);
  if (UIToggle* toggle = hapticsToggle.Get()) toggle->SetIsOnWithoutNotify(haptics == 1);
  const int sound = data ? data->ReturnInt(PLAYERDATA::SoundConfig) : 1;
  if (UIToggle* toggle = soundToggle.Get()) toggle->SetIsOnWithoutNotify(sound == 1);
  const int symbols = data ? data->ReturnInt(PLAYERDATA::SymbolsConfig) : 1;
  MeepleSymbols::SetEnabled(symbols != 0);
  if (UIToggle* toggle = symbolsToggle.Get()) toggle->SetIsOnWithoutNotify(symbols != 0);
  RepaintSymbols();
}

void UIManager::ShowLevel() {
  if (UILabel* label = levelNumber.Get()) label->text = "LEVEL " + std::to_string(LevelIndex());
}

void UIManager::SetLevelLabel() {
  // A win screen still waiting to show belongs to the level that was just replaced (a developer
  // jump during the delay): it must not show over the new level.
  StopRoutine(_delayWon);
  _delayWon = 0;
  _levelWon = _levelLost = false;
  SetConfettis(false);
  ShowLevel();
}

void UIManager::LevelWon() {
  _levelWon = true;
  // The coins are the player's from the win on, stored with the level reached (the win is one
  // write); the flight after NEXT only shows them arriving.
  StoreWonCoins(CountCoinsWon());
  // The handle is kept so that SetLevelLabel can stop a win screen still waiting.
  _delayWon = StartRoutine(DelayWon());
}

// Borrows the spawn event to count: while the flag is set, CollectCoin adds one per call and makes
// no coin, so five answering meeples give 5. The answers must arrive before OnSpawnCoins returns,
// and the flag must be down again before NEXT, or its coins would be counted instead of flown.
int UIManager::CountCoinsWon() {
  _countingCoins = true;
  _coinsCounted = 0;
  EventsManagerExtension::OnSpawnCoins();
  _countingCoins = false;
  return _coinsCounted;
}

void UIManager::StoreWonCoins(int coinsWon) {
  const GameManager* gm = GameManager::Singleton.Get();
  auto* data = gm ? gm->GetComponent<PlayerDataManager>() : nullptr;
  if (!data || coinsWon <= 0) return;
  // Summed in a wider type so that a total near the limit stops at INT_MAX: INT_MAX - 2 plus 5
  // coins would overflow an int.
  const long long total = static_cast<long long>(data->ReturnInt(PLAYERDATA::Coins)) + coinsWon;
  EventsManager::OnStorePrefsInt(PLAYERDATA::Coins, total > INT_MAX ? INT_MAX : static_cast<int>(total));
}

Routine UIManager::DelayWon() {
  co_await Seconds(WIN_SCREEN_DELAY);
  if (HapticManager* hm = HapticManager::Singleton.Get()) hm->PlayHaptic("Medium");
  EnableScreen("WinScreen", true);
  if (UILabel* word = winText.Get()) word->text = LevelCompleteWords::GetRandomWord();
  SetConfettis(true);
}

void UIManager::LevelLost() {
  _levelLost = true;
  if (HapticManager* hm = HapticManager::Singleton.Get()) hm->PlayHaptic("Medium");
  EnableScreen("LoseScreen", true);
  GameManager* gm = GameManager::Singleton.Get();
  const FinishSequence* finish = gm ? gm->GetComponent<FinishSequence>() : nullptr;
  const InputManager* input = gm ? gm->GetComponent<InputManager>() : nullptr;
  // Without a finish sequence the label keeps the text it had; the tip below does the same without
  // an input manager.
  if (UILabel* label = loseShortfall.Get(); label && finish)
    label->text = ShortfallText(finish->crowdAtClash, finish->enemiesAtClash);
  if (UILabel* label = loseTip.Get(); label && input) {
    std::vector<TubeOutcome> tubes;
    // Tubes without a modifier are left out of the advice, and a raised tube counts as sorted.
    for (const Tube* tube : input->ActiveTubesForArrows())
      if (!tube->modifier.empty()) tubes.push_back({tube->modifier, tube->Yield(), tube->IsRaised()});
    label->text = LoseTip(tubes);
  }
}

// Turns a scene position into a canvas point, for the coins here and for the pointing hand. The
// result is clamped to the canvas, so a point at x = 1200 on a canvas 1080 wide lands on the edge
// at 1080. Without a camera it is the middle.
glm::vec2 UIManager::ScreenLayoutPointOf(const glm::vec3& worldPosition, const UIRect& rect) {
  const glm::vec2 canvas = rect.CanvasSize();
  const Camera* camera = Camera::Main();
  if (!camera) return canvas * 0.5f;
  const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);
  // Behind the camera a projection means nothing: start from the middle instead.
  if (screen.z <= 0) return canvas * 0.5f;
  return glm::clamp(rect.ScreenToCanvas(glm::vec2(screen)), glm::vec2(0.0f), canvas);
}

void UIManager::CollectCoin(SceneObject* coinCollected) {
  if (_countingCoins) {
    ++_coinsCounted;
    return;
  }
  // The coins' parent is found by its place in the list, not by name, so the order of screens
  // matters here.
  if (screens.size() < 2) {
    Log::Error("Index was out of range: UIManager.screens needs a second screen to hold the coins");
    return;
  }
  SceneObject* parent = screens[1].Get();
  if (!parent || !coin) {
    Log::Error("UIManager.CollectCoin: no coin image or no screen to hold it");
    return;
  }
  SceneObject* copy = GetScene().Instantiate(coin, parent);
  // Recorded so that CollectCoins can wait for the copy and LeaveWonLevel can destroy it in
  // mid-flight.
  coinsSpawned.push_back(copy);
  // The coin starts where the player sees the meeple, not at its raw scene coordinates.
  if (auto* rect = copy->GetComponent<UIRect>(); rect && coinCollected && coinCollected->IsAlive())
    rect->SetCanvasPosition(ScreenLayoutPointOf(coinCollected->Position(), *rect));
  if (auto* flying = copy->GetComponent<Coin>()) flying->MoveToCollectionArea(coinCollectionArea.Get());
}

// A coin's handle turns empty once its object is gone; such handles are dropped each frame until
// none is left. With no coins at all the level is left without waiting.
Routine UIManager::CollectCoins() {
  while (!coinsSpawned.empty()) {
    std::erase_if(coinsSpawned, [](const Handle<SceneObject>& c) { return !c; });
    co_await NextFrame();
  }
  // Cleared first, so LeaveWonLevel does not try to stop the very routine that is calling it.
  _collectCoins = 0;
  LeaveWonLevel();
}

void UIManager::LeaveWonLevel() {
  // Left before the coins have landed (HOME during the flight): the coins are stored already,
  // and a coin hidden with its screen would never land, so none is waited for.
  StopRoutine(_collectCoins);
  _collectCoins = 0;
  for (const auto& c : coinsSpawned)
    if (SceneObject* flying = c.Get()) GetScene().Destroy(flying);
  coinsSpawned.clear();
  EventsManagerExtension::OnAfterLevelWon();
  EnableScreen("StartScreen", true);
  EventsManager::OnLoadNextLevel();
  // Asked for after the load request, because the label takes the level number at the moment of
  // the call.
  ShowLevel();
  // Released last, so NEXT stays blocked while the levels change over.
  collectingCoins = false;
}
