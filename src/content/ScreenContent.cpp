// The screens: the canvas with its five screens, the always-visible top bar (level label, coin
// counter, settings button), the developer panel, the confetti, the coin image, and the ads
// manager on the game manager object. Laid out on the 1080 x 1920 portrait reference, where
// 3 reference pixels make 1 dp on a 360 dp wide phone: every control is at least 150 reference
// pixels on its shorter side (50 dp there). The bottom 150 pixels stay free for the test banner.
//
// Buttons and toggles have stable object names for the autoplayer and tests: "PlayButton",
// "NextLevelButton", "RestartButton", "SettingsButton", "HomeButton", "SettingsCloseButton",
// "VibrationToggle", "SoundToggle", "DevPrevButton", "DevNextButton", "UndoButton",
// "GameRestartButton", "HintButton", "ConfirmRestartButton", "ConfirmBackButton" (the test
// advert's close button is "AdCloseButton", made by the ads backend).
#include <string>

#include "content/Content.h"
#include "platform/Callback.h"
#include "platform/Handle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIToggle.h"
#include "ui/TeachingText.h"
#include "services/AdsManager.h"
#include "ui/Coin.h"
#include "ui/BarPanels.h"
#include "ui/CoinCollectionArea.h"
#include "ui/DevelopmentUI.h"
#include "ui/GearInfo.h"
#include "ui/PlayControls.h"
#include "ui/PointingHand.h"
#include "ui/LevelFade.h"
#include "ui/Spin.h"
#include "ui/UIManager.h"

namespace {
// The screens' palette: bright, friendly, high contrast on both sky colours of the levels.
constexpr Color INK{0.13f, 0.14f, 0.22f, 1.0f};
constexpr Color PAPER{0.99f, 0.97f, 0.93f, 1.0f};
constexpr Color PILL{0.08f, 0.10f, 0.20f, 0.55f};
constexpr Color GREEN{0.27f, 0.78f, 0.36f, 1.0f};
constexpr Color BLUE{0.24f, 0.56f, 0.95f, 1.0f};
constexpr Color ORANGE{1.00f, 0.56f, 0.18f, 1.0f};
constexpr Color GOLD{1.00f, 0.80f, 0.16f, 1.0f};
constexpr Color PLAYER_BLUE{0.16f, 0.62f, 0.56f, 1.0f};
constexpr Color ENEMY_RED{0.84f, 0.16f, 0.16f, 1.0f};
constexpr Color MUTED{0.36f, 0.38f, 0.45f, 1.0f};

Color Darker(Color c, float f = 0.72f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Game settings of the screens.
constexpr float INTERSTITIAL_INTERVAL = 120.0f;  // seconds of game time between interstitials: at most one every two minutes of play
constexpr glm::vec2 BIG_BUTTON{640, 210};
constexpr glm::vec2 ICON_BUTTON{160, 160};
constexpr float BIG_BUTTON_Y = 430;  // above the banner, in the thumb's reach
constexpr float TOP_MARGIN = 60;     // below a phone's status bar
// The win and lose words stand over the band above the 3D view on a phone (the view spans 432
// reference pixels either side of the middle), so the survivors, or the dancing enemies, stay
// in view under them.
constexpr float WIN_WORD_Y = 610;
// The game screen's controls: a row in the bar under the level, just above the banner, where a
// thumb rests; 170 reference pixels are about 60 CSS px on a 390 px wide phone.
constexpr glm::vec2 PLAY_CONTROL{310, 170};
constexpr float PLAY_CONTROLS_Y = 190;

SceneObject* Node(Scene& scene, const std::string& name, SceneObject* parent) {
  SceneObject* o = scene.CreateObject(name, parent);
  o->AddComponent<UIRect>();
  return o;
}
// The names written out at the call: no std::string temporary made at every call site.
SceneObject* Node(Scene& scene, const char* name, SceneObject* parent) { return Node(scene, std::string(name), parent); }

UIRect& RectOf(SceneObject* o) { return *o->GetComponent<UIRect>(); }

// Names and texts come as plain C strings: a std::string argument costs every call site its own
// temporary, and the page's code is weighed by the byte.
UIImage* Image(SceneObject* o, Color color, float radius = 0, const char* picture = "") {
  auto* image = o->AddComponent<UIImage>();
  image->color = color;
  image->cornerRadius = radius;
  image->picture = picture;
  return image;
}

UILabel* Label(Scene& scene, SceneObject* parent, const char* name, const char* text, float fontSize,
               Color color, bool outline = false) {
  SceneObject* o = Node(scene, name, parent);
  RectOf(o).Stretch();
  auto* label = o->AddComponent<UILabel>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->outline = outline;
  return label;
}

// A label pinned in its parent, given whole as one constant (static constexpr at the call): a
// call then passes one address, where the values themselves take dozens of bytes of code at
// every call site of the page.
struct PinnedText {
  const char* name;
  const char* text;
  float fontSize;
  Color color;
  bool outline;
  glm::vec2 anchor, offset, size;
  TextAlignment alignment = TextAlignment::CENTER;
};
UILabel* Label(Scene& scene, SceneObject* parent, const PinnedText& t) {
  UILabel* label = Label(scene, parent, t.name, t.text, t.fontSize, t.color, t.outline);
  label->alignment = t.alignment;
  RectOf(label->gameObject).Pin(t.anchor, t.offset, t.size);
  return label;
}

// A full-screen panel that keeps taps away from the game behind it.
SceneObject* Backdrop(Scene& scene, SceneObject* parent, const char* name, Color color) {
  SceneObject* o = Node(scene, name, parent);
  RectOf(o).Stretch();
  Image(o, color)->blocksTaps = true;
  return o;
}

// A rounded button with a darker lip under it and a caption, given whole as one constant as
// PinnedText is.
struct ButtonLook {
  const char* name;
  glm::vec2 anchor, offset, size;
  Color color;
  const char* caption;
  float fontSize;
  const char* picture;
};
// Returns the button's object.
SceneObject* Button(Scene& scene, SceneObject* parent, const ButtonLook& b, Callback<void()> onClick) {
  const float radius = std::min(b.size.x, b.size.y) * 0.5f;
  SceneObject* lip = Node(scene, std::string(b.name) + "Lip", parent);
  RectOf(lip).Pin(b.anchor, b.offset + glm::vec2(0, -14), b.size);
  Image(lip, Darker(b.color), radius);
  SceneObject* o = Node(scene, b.name, parent);
  RectOf(o).Pin(b.anchor, b.offset, b.size);
  Image(o, b.color, radius, b.picture);
  if (*b.caption) Label(scene, o, (std::string(b.name) + "Label").c_str(), b.caption, b.fontSize, Color::White(), true);
  o->AddComponent<UIButton>()->onClick = std::move(onClick);
  return o;
}

// An on/off switch: a pill with a sliding knob.
UIToggle* Switch(Scene& scene, SceneObject* parent, const char* name, glm::vec2 anchor, glm::vec2 offset,
                 Callback<void(UIToggle&)> onChanged) {
  SceneObject* o = Node(scene, name, parent);
  RectOf(o).Pin(anchor, offset, {250, 150});
  Image(o, GREEN, 75);
  SceneObject* knob = Node(scene, std::string(name) + "Knob", o);
  RectOf(knob).Pin({0.72f, 0.5f}, {0, 0}, {120, 120});
  knob->GetComponent<UIRect>()->pivot = {0.5f, 0.5f};
  Image(knob, Color::White(), 60);
  auto* toggle = o->AddComponent<UIToggle>();
  toggle->SetIsOnWithoutNotify(true);
  toggle->knob = knob;
  toggle->onValueChanged = std::move(onChanged);
  return toggle;
}

// A counter box for the battle's meeple counts: the "scoreBoard" image and its "Count" label.
SceneObject* CounterBox(Scene& scene, SceneObject* parent, const char* name, float x, Color color,
                        const char* caption) {
  SceneObject* o = Node(scene, name, parent);
  RectOf(o).Pin({0.5f, 1.0f}, {x, -TOP_MARGIN - 250}, {300, 130});
  RectOf(o).pivot = {0.5f, 0.5f};
  Image(o, color, 40, "scoreBoard");
  SceneObject* icon = Node(scene, std::string(name) + "Icon", o);
  RectOf(icon).Pin({0.0f, 0.5f}, {24, 0}, {90, 90});
  Image(icon, Color::White(), 0, "meeple");
  UILabel* count = Label(scene, o, "Count", "0", 80, Color::White(), true);
  RectOf(count->gameObject).Stretch(110, 0, 20, 0);
  UILabel* who = Label(scene, o, "Who", caption, 40, Color::White(), true);
  RectOf(who->gameObject).Pin({0.5f, 0.0f}, {0, -40}, {400, 60});
  return o;
}

// The bands over the bars around the 5:4 view, behind every screen; BarPanels fits them.
void BarBands(Scene& scene, SceneObject* root) {
  constexpr float RIM = 7, GLOW = 26;
  auto* bars = root->AddComponent<BarPanels>();
  const char* names[4] = {"TopBar", "BottomBar", "LeftBar", "RightBar"};
  // Where the view lies from each band: its edge there carries the rim.
  const glm::vec2 edge[4] = {{0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}, {0.0f, 0.5f}};
  // Lighter towards the view, so the band reads as a frame lit from the scene.
  const float shade[4] = {-0.45f, 0.45f, 0.15f, 0.15f};
  for (int i = 0; i < 4; ++i) {
    SceneObject* band = Node(scene, names[i], root);
    UIImage* image = Image(band, BarPanels::BandColor(DEFAULT_SKY));
    image->shade = shade[i];
    image->pattern = 36;
    const bool across = i < 2;
    const glm::vec2 anchorLine = across ? glm::vec2(0.0f, edge[i].y) : glm::vec2(edge[i].x, 0.0f);
    const glm::vec2 anchorEnd = across ? glm::vec2(1.0f, edge[i].y) : glm::vec2(edge[i].x, 1.0f);
    auto strip = [&](const std::string& name, float inset, float width, Color color) {
      SceneObject* o = Node(scene, name, band);
      UIRect& r = RectOf(o);
      r.anchorMin = anchorLine;
      r.anchorMax = anchorEnd;
      r.pivot = edge[i];
      const glm::vec2 away = glm::vec2(0.5f) - edge[i];  // from the edge into the band
      r.anchoredPosition = away * 2.0f * inset;
      r.size = across ? glm::vec2(0.0f, width) : glm::vec2(width, 0.0f);
      return Image(o, color);
    };
    bars->glows[i] = strip(std::string(names[i]) + "Glow", RIM, GLOW, BarPanels::GlowColor(DEFAULT_SKY));
    bars->rims[i] = strip(std::string(names[i]) + "Rim", 0, RIM, BarPanels::RimColor(DEFAULT_SKY));
    bars->bands[i] = band;
  }
}

ObjectTemplate CoinImage() {
  return [](Scene& scene) {
    SceneObject* o = scene.CreateObject("CoinImage");
    o->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, {0, 0}, {96, 96});
    Image(o, GOLD, 48, "coin");
    o->AddComponent<Coin>();
    return o;
  };
}

SceneObject* Confetti(Scene& scene, SceneObject* camera, const char* name, glm::vec3 inFrontOfCamera) {
  // On the camera, so the burst shows wherever the camera has moved for the clash.
  SceneObject* o = scene.CreateObject(name, camera);
  o->localPosition = inFrontOfCamera;
  auto* burst = o->AddComponent<ParticleSystem>();
  burst->shape = "confetti";
  burst->multiColor = true;
  burst->count = 90;
  burst->lifetime = 2.6f;
  burst->speed = 7.0f;
  burst->gravity = 5.0f;
  burst->size = 0.16f;
  o->SetActive(false);
  return o;
}
}  // namespace

void BuildScreens(Scene& scene, SceneRefs& refs) {
  SceneObject* root = scene.CreateObject("Canvas");
  refs.canvas = root;
  root->AddComponent<Canvas>();
  auto* ui = root->AddComponent<UIManager>();
  const Handle<UIManager> manager(ui);
  auto call = [manager](void (UIManager::*handler)()) {
    return [manager, handler] {
      if (UIManager* m = manager.Get()) (m->*handler)();
    };
  };
  auto toggleCall = [manager](void (UIManager::*handler)(UIToggle&)) {
    return [manager, handler](UIToggle& t) {
      if (UIManager* m = manager.Get()) (m->*handler)(t);
    };
  };

  BarBands(scene, root);
  SceneObject* veil = Node(scene, "LevelVeil", root);
  root->AddComponent<LevelFade>()->veil = Image(veil, Color::Clear());

  // Start screen: the level waits behind it; taps on the level only count after PLAY.
  SceneObject* start = Node(scene, "StartScreen", root);
  RectOf(start).Stretch();
  Backdrop(scene, start, "StartBlocker", Color::Clear());
  static constexpr PinnedText TITLE{"Title", "MEEPLE\nMUSTER", 150, Color::White(), true, {0.5f, 1.0f}, {0, -240},
      {1000, 380}};
  Label(scene, start, TITLE);
  static constexpr PinnedText TAGLINE{"Tagline", "Sort your meeples. Win the clash!", 54, Color::White(), true,
      {0.5f, 1.0f}, {0, -640}, {1000, 90}};
  Label(scene, start, TAGLINE);
  static constexpr ButtonLook PLAY_BUTTON{"PlayButton", {0.5f, 0.0f}, {0, BIG_BUTTON_Y}, BIG_BUTTON, GREEN, "PLAY",
      110, "play"};
  Button(scene, start, PLAY_BUTTON, call(&UIManager::BtnPlay));

  // Win screen: second in the list, because the flying coins are made in it.
  SceneObject* win = Node(scene, "WinScreen", root);
  RectOf(win).Stretch();
  // A light dim: the survivors dancing behind the word stay in view.
  Backdrop(scene, win, "WinDim", {0.05f, 0.07f, 0.16f, 0.2f});
  SceneObject* glow = Node(scene, "WinGlow", win);
  RectOf(glow).Pin({0.5f, 0.5f}, {0, WIN_WORD_Y}, {900, 900});
  Image(glow, {1.0f, 0.90f, 0.45f, 0.3f}, 0, "glow");
  glow->AddComponent<Spin>()->spinSpeed = 25.0f;
  static constexpr PinnedText WIN_WORD{"WinText", "AMAZING!", 150, GOLD, true, {0.5f, 0.5f}, {0, WIN_WORD_Y},
      {1040, 220}};
  UILabel* winWord = Label(scene, win, WIN_WORD);
  static constexpr PinnedText WIN_LINE{"WinSubtitle", "LEVEL COMPLETE", 64, Color::White(), true, {0.5f, 0.5f},
      {0, WIN_WORD_Y - 140}, {1000, 100}};
  Label(scene, win, WIN_LINE);
  static constexpr ButtonLook NEXT_LEVEL_BUTTON{"NextLevelButton", {0.5f, 0.0f}, {0, BIG_BUTTON_Y}, BIG_BUTTON, GREEN,
      "NEXT", 110, "next"};
  Button(scene, win, NEXT_LEVEL_BUTTON, call(&UIManager::BtnNextLevel));
  win->SetActive(false);

  // Game screen: the meeple counters of the battle, and a first hint.
  SceneObject* game = Node(scene, "GameScreen", root);
  RectOf(game).Stretch();
  CounterBox(scene, game, "PlayerCounter", -200, PLAYER_BLUE, "YOUR CROWD");
  CounterBox(scene, game, "EnemyCounter", 200, ENEMY_RED, "ENEMIES");
  static constexpr PinnedText HINT{"HintLabel", "Tap a tube, then tap where the meeple goes", 46,
      {1.0f, 1.0f, 1.0f, 0.9f}, true, {0.5f, 0.0f}, {0, PLAY_CONTROLS_Y + PLAY_CONTROL.y + 30}, {1000, 80}};
  UILabel* hint = Label(scene, game, HINT);
  static constexpr PinnedText YIELDS_HINT{"YieldsHintLabel", "Tubes send different numbers: fill the biggest!", 50,
      GOLD, true, {0.5f, 0.0f}, {0, PLAY_CONTROLS_Y + PLAY_CONTROL.y + 130}, {1040, 80}};
  UILabel* yieldsHint = Label(scene, game, YIELDS_HINT);
  yieldsHint->gameObject->SetActive(false);
  // On the canvas, which stays on: the clash is noticed while another screen shows.
  auto* teaching = root->AddComponent<TeachingText>();
  teaching->helpLine = hint;
  teaching->yieldsHint = yieldsHint;
  auto* controls = game->AddComponent<PlayControls>();
  const Handle<PlayControls> controlsHandle(controls);
  auto play = [controlsHandle](void (PlayControls::*handler)()) {
    return [controlsHandle, handler] {
      if (PlayControls* c = controlsHandle.Get()) (c->*handler)();
    };
  };
  static constexpr ButtonLook UNDO_BUTTON{"UndoButton", {0.5f, 0.0f}, {-350, PLAY_CONTROLS_Y}, PLAY_CONTROL, BLUE,
      "UNDO", 62, ""};
  SceneObject* undo = Button(scene, game, UNDO_BUTTON, play(&PlayControls::BtnUndo));
  static constexpr ButtonLook GAME_RESTART_BUTTON{"GameRestartButton", {0.5f, 0.0f}, {0, PLAY_CONTROLS_Y},
      PLAY_CONTROL, ORANGE, "RESTART", 56, ""};
  SceneObject* again = Button(scene, game, GAME_RESTART_BUTTON, play(&PlayControls::BtnRestart));
  static constexpr ButtonLook HINT_BUTTON{"HintButton", {0.5f, 0.0f}, {350, PLAY_CONTROLS_Y}, PLAY_CONTROL, GREEN, "",
      0, ""};
  SceneObject* hintButton = Button(scene, game, HINT_BUTTON, play(&PlayControls::BtnHint));
  UILabel* hintCaption = Label(scene, hintButton, "HintCaption", "HINT", 62, Color::White(), true);
  RectOf(hintCaption->gameObject).Stretch(0, 62, 0, 8);
  UILabel* hintPrice = Label(scene, hintButton, "HintPrice", "FREE", 38, Color::White(), true);
  RectOf(hintPrice->gameObject).Stretch(0, 14, 0, 100);

  // The pointing hand, over the level; it never takes a tap.
  SceneObject* handObject = Node(scene, "PointingHand", game);
  RectOf(handObject).Pin({0.5f, 0.5f}, {0, 0}, {190, 190});
  Image(handObject, Color::White(), 0, "hand");
  auto* hand = handObject->AddComponent<PointingHand>();
  handObject->SetActive(false);

  // The restart question (also asked when a hint finds the board lost), over the game screen.
  SceneObject* confirm = Node(scene, "ConfirmPanel", game);
  RectOf(confirm).Stretch();
  Backdrop(scene, confirm, "ConfirmDim", {0.0f, 0.0f, 0.0f, 0.55f});
  SceneObject* confirmBox = Node(scene, "ConfirmBox", confirm);
  RectOf(confirmBox).Pin({0.5f, 0.5f}, {0, 0}, {900, 620});
  Image(confirmBox, PAPER, 60);
  static constexpr PinnedText QUESTION{"ConfirmText", "Start this level again?", 62, INK, false, {0.5f, 1.0f},
      {0, -70}, {820, 220}};
  UILabel* question = Label(scene, confirmBox, QUESTION);
  static constexpr ButtonLook CONFIRM_RESTART_BUTTON{"ConfirmRestartButton", {0.5f, 0.0f}, {-205, 70}, {370, 180},
      ORANGE, "RESTART", 62, ""};
  Button(scene, confirmBox, CONFIRM_RESTART_BUTTON, play(&PlayControls::BtnConfirmRestart));
  static constexpr ButtonLook CONFIRM_BACK_BUTTON{"ConfirmBackButton", {0.5f, 0.0f}, {205, 70}, {370, 180}, BLUE,
      "BACK", 62, ""};
  Button(scene, confirmBox, CONFIRM_BACK_BUTTON, play(&PlayControls::BtnCancelRestart));
  confirm->SetActive(false);

  controls->undoButton = undo->GetComponent<UIButton>();
  controls->restartButton = again->GetComponent<UIButton>();
  controls->hintButton = hintButton->GetComponent<UIButton>();
  controls->hintPrice = hintPrice;
  controls->confirmPanel = confirm;
  controls->confirmText = question;
  controls->hand = hand;
  controls->uiManager = ui;
  game->SetActive(false);

  // Lose screen.
  SceneObject* lose = Node(scene, "LoseScreen", root);
  RectOf(lose).Stretch();
  Backdrop(scene, lose, "LoseDim", {0.18f, 0.02f, 0.04f, 0.4f});
  static constexpr PinnedText LOSE_WORD{"LoseTitle", "DEFEATED!", 150, {1.0f, 0.42f, 0.38f, 1.0f}, true, {0.5f, 0.5f},
      {0, WIN_WORD_Y + 50}, {1040, 220}};
  Label(scene, lose, LOSE_WORD);
  static constexpr PinnedText LOSE_LINE{"LoseSubtitle", "The enemies outnumbered you", 60, Color::White(), true,
      {0.5f, 0.5f}, {0, WIN_WORD_Y - 50}, {1000, 100}};
  Label(scene, lose, LOSE_LINE);
  static constexpr PinnedText SHORTFALL{"LoseShortfall", "", 56, Color::White(), true, {0.5f, 0.5f},
      {0, WIN_WORD_Y - 125}, {1040, 90}};
  UILabel* shortfall = Label(scene, lose, SHORTFALL);
  static constexpr PinnedText TIP{"LoseTip", "", 44, {1.0f, 0.93f, 0.6f, 1.0f}, true, {0.5f, 0.5f},
      {0, WIN_WORD_Y - 190}, {1040, 80}};
  UILabel* tip = Label(scene, lose, TIP);
  static constexpr ButtonLook RESTART_BUTTON{"RestartButton", {0.5f, 0.0f}, {0, BIG_BUTTON_Y}, BIG_BUTTON, ORANGE,
      "TRY AGAIN", 96, "restart"};
  Button(scene, lose, RESTART_BUTTON, call(&UIManager::BtnRestartlevel));
  lose->SetActive(false);

  // Settings screen: opens over whatever screen is showing, so it is made after every other
  // screen and sits in front of their backdrops.
  SceneObject* settings = Node(scene, "SettingsScreen", root);
  RectOf(settings).Stretch();
  Backdrop(scene, settings, "SettingsDim", {0.0f, 0.0f, 0.0f, 0.55f});
  SceneObject* panel = Node(scene, "SettingsPanel", settings);
  RectOf(panel).Pin({0.5f, 0.5f}, {0, 0}, {880, 1200});
  Image(panel, PAPER, 60);
  static constexpr PinnedText HEADING{"SettingsTitle", "SETTINGS", 84, INK, false, {0.5f, 1.0f}, {0, -60}, {600, 120}};
  Label(scene, panel, HEADING);
  static constexpr ButtonLook SETTINGS_CLOSE_BUTTON{"SettingsCloseButton", {1.0f, 1.0f}, {-30, -30}, ICON_BUTTON, INK,
      "X", 72, "close"};
  Button(scene, panel, SETTINGS_CLOSE_BUTTON, call(&UIManager::BtnSettings));
  static constexpr PinnedText VIBRATION_CAPTION{"VibrationLabel", "VIBRATION", 64, INK, false, {0.0f, 1.0f},
      {70, -300}, {480, 150}, TextAlignment::LEFT};
  Label(scene, panel, VIBRATION_CAPTION);
  UIToggle* vibration = Switch(scene, panel, "VibrationToggle", {1.0f, 1.0f}, {-70, -300},
                               toggleCall(&UIManager::BtnVibration));
  static constexpr PinnedText SOUND_CAPTION{"SoundLabel", "SOUND", 64, INK, false, {0.0f, 1.0f}, {70, -500},
      {480, 150}, TextAlignment::LEFT};
  Label(scene, panel, SOUND_CAPTION);
  UIToggle* sound =
      Switch(scene, panel, "SoundToggle", {1.0f, 1.0f}, {-70, -500}, toggleCall(&UIManager::BtnSound));
  static constexpr PinnedText SYMBOLS_CAPTION{"SymbolsLabel", "SYMBOLS", 64, INK, false, {0.0f, 1.0f}, {70, -660},
      {480, 150}, TextAlignment::LEFT};
  Label(scene, panel, SYMBOLS_CAPTION);
  UIToggle* symbols = Switch(scene, panel, "SymbolsToggle", {1.0f, 1.0f}, {-70, -660},
                             toggleCall(&UIManager::BtnSymbols));
  static constexpr ButtonLook HOME_BUTTON{"HomeButton", {0.5f, 0.0f}, {0, 200}, {560, 170}, BLUE, "HOME", 84, "home"};
  Button(scene, panel, HOME_BUTTON, call(&UIManager::BtnHome));
  static constexpr PinnedText VERSION{"VersionLabel", "v", 40, MUTED, false, {0.5f, 0.0f}, {0, 70}, {600, 60}};
  UILabel* version = Label(scene, panel, VERSION);
  settings->SetActive(false);

  // The top bar, in front of every screen: settings, the level label and the coin counter.
  SceneObject* hud = Node(scene, "Hud", root);
  RectOf(hud).Stretch();
  static constexpr ButtonLook SETTINGS_BUTTON{"SettingsButton", {0.0f, 1.0f}, {40, -TOP_MARGIN}, ICON_BUTTON, PILL, "",
      0, "gear"};
  SceneObject* gear = Button(scene, hud, SETTINGS_BUTTON, call(&UIManager::BtnSettings));
  gear->AddComponent<GearInfo>();
  SceneObject* levelPill = Node(scene, "LevelPill", hud);
  // Centred between the gear and the coin counter with a gap on either side.
  RectOf(levelPill).Pin({0.5f, 1.0f}, {0, -TOP_MARGIN}, {380, 130});
  Image(levelPill, PILL, 65);
  UILabel* levelLabel = Label(scene, levelPill, "LevelLabel", "LEVEL 1", 68, Color::White(), true);
  SceneObject* counter = Node(scene, "CoinCounter", hud);
  RectOf(counter).Pin({1.0f, 1.0f}, {-40, -TOP_MARGIN}, {290, 130});
  Image(counter, PILL, 65);
  SceneObject* coinIcon = Node(scene, "CoinIcon", counter);
  RectOf(coinIcon).Pin({0.0f, 0.5f}, {20, 0}, {100, 100});
  RectOf(coinIcon).pivot = {0.0f, 0.5f};
  Image(coinIcon, GOLD, 50, "coin");
  UILabel* coinsShown = Label(scene, counter, "CoinAmount", "0", 68, Color::White(), true);
  coinsShown->alignment = TextAlignment::RIGHT;
  RectOf(coinsShown->gameObject).Stretch(122, 0, 28, 0);
  counter->AddComponent<CoinCollectionArea>()->coinsAmount = coinsShown;
  controls->coinCounter = counter->GetComponent<CoinCollectionArea>();

  // The developer panel, hidden unless a developer shows it.
  SceneObject* dev = Node(scene, "DeveloperPanel", root);
  RectOf(dev).Pin({0.5f, 0.5f}, {0, -300}, {760, 420});
  Image(dev, {0.0f, 0.0f, 0.0f, 0.75f}, 40)->blocksTaps = true;
  auto* devUi = dev->AddComponent<DevelopmentUI>();
  static constexpr PinnedText DEV_LEVEL{"DevLevelLabel", "LEVEL:", 60, Color::White(), false, {0.5f, 1.0f}, {0, -40},
      {700, 90}};
  UILabel* devLevel = Label(scene, dev, DEV_LEVEL);
  static constexpr PinnedText DEV_TEXT{"DevDebugText", "", 36, MUTED, false, {0.5f, 1.0f}, {0, -140}, {700, 60}};
  UILabel* devText = Label(scene, dev, DEV_TEXT);
  const Handle<DevelopmentUI> devHandle(devUi);
  static constexpr ButtonLook DEV_PREV_BUTTON{"DevPrevButton", {0.5f, 0.0f}, {-170, 110}, {280, 160}, BLUE, "< PREV",
      60, ""};
  Button(scene, dev, DEV_PREV_BUTTON, [devHandle] {
    if (DevelopmentUI* d = devHandle.Get()) d->DevelopmentGoToLevel(-1);
  });
  static constexpr ButtonLook DEV_NEXT_BUTTON{"DevNextButton", {0.5f, 0.0f}, {170, 110}, {280, 160}, BLUE, "NEXT >",
      60, ""};
  Button(scene, dev, DEV_NEXT_BUTTON, [devHandle] {
    if (DevelopmentUI* d = devHandle.Get()) d->DevelopmentGoToLevel(+1);
  });
  devUi->levelLabel = devLevel;
  devUi->debugText = devText;
  dev->SetActive(false);

  ui->screens = {start, win, game, settings, lose};
  if (refs.camera) {
    ui->confettis = {Confetti(scene, refs.camera, "ConfettiLeft", {-2.4f, 1.2f, 8.0f}),
                     Confetti(scene, refs.camera, "ConfettiRight", {2.4f, 1.2f, 8.0f})};
  }
  ui->winText = winWord;
  ui->levelNumber = levelLabel;
  ui->versionText = version;
  ui->hapticsToggle = vibration;
  ui->soundToggle = sound;
  ui->symbolsToggle = symbols;
  ui->loseShortfall = shortfall;
  ui->loseTip = tip;
  ui->coin = CoinImage();
  ui->coinCollectionArea = coinIcon->GetComponent<UIRect>();

  // Adverts ride on the game manager object, after the puzzle's and the battle's components.
  if (refs.gameManager) {
    auto* ads = refs.gameManager->AddComponent<AdsManager>();
    ads->showAds = refs.options.showAds;
    ads->timeBetweenInterstitials = INTERSTITIAL_INTERVAL;
    ads->testMode = true;
  }
}
