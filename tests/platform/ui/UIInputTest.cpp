// Hit testing of screen controls front to back, and a taken press never reaching the game.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIToggle.h"

namespace {
// Stands in for the tube selection: it reads the press in its frame step, as the game does.
struct PressProbe : Component {
  // Counts the frames in which a press got past the controls, so 0 means that the UI took it.
  int presses = 0;
  void OnFrame() override {
    if (Input::GetPointerDown()) ++presses;
  }
};

// Builds a started scene with one canvas and, outside that canvas, a probe playing the part of the
// game. Hit asks what lies at a point without pressing, while Tap sends a real press through one
// frame, in which the controls get it before the probe does.
class UIInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input is static state shared by the tests, so a press left over from another test would be
    // taken here. TearDown clears it again for the next one.
    Input::Reset();
    canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    probe = scene.CreateObject("Game")->AddComponent<PressProbe>();
    scene.Start();
  }
  void TearDown() override { Input::Reset(); }

  // A button pinned at the canvas centre, 400 x 200, unless placed otherwise.
  UIButton* AddButton(const std::string& name, SceneObject* parent = nullptr, glm::vec2 offset = {0, 0}) {
    SceneObject* o = scene.CreateObject(name, parent ? parent : canvasObject);
    o->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, offset, {400, 200});
    o->AddComponent<UIImage>();
    return o->AddComponent<UIButton>();
  }
  void Tap(glm::vec2 screenPoint) {
    // Queuing alone clicks nothing: the press is handled in the tick that follows.
    Input::QueuePress(screenPoint);
    scene.Tick(1 / 60.f);
  }
  SceneObject* Hit(glm::vec2 p) { return UIInput::HitTest(scene, p); }

  Scene scene;
  SceneObject* canvasObject = nullptr;
  PressProbe* probe = nullptr;
  // The middle of a 1080 x 1920 screen, where canvas units and pixels are the same size.
  const glm::vec2 centre{540, 960};
};
}  // namespace

TEST_F(UIInputTest, LaterSiblingsAndDeeperChildrenAreInFront) {
  UIButton* first = AddButton("First");
  UIButton* second = AddButton("Second");
  EXPECT_EQ(Hit(centre), second->gameObject);

  // Created last, yet still behind Second: siblings are ordered first, and depth decides within
  // one sibling's subtree.
  UIButton* child = AddButton("Child", first->gameObject);
  // The child is in front of its parent, but its parent sits behind the later sibling.
  EXPECT_EQ(Hit(centre), second->gameObject);
  // Hiding Second uncovers First's subtree, where the child comes before its parent.
  second->gameObject->SetActive(false);
  EXPECT_EQ(Hit(centre), child->gameObject);
  child->gameObject->SetActive(false);
  EXPECT_EQ(Hit(centre), first->gameObject);
  // The buttons cover x 340 to 740 and y 860 to 1060, so this corner is empty.
  EXPECT_EQ(Hit({10, 10}), nullptr);
}

TEST_F(UIInputTest, OnlyVisibleEnabledControlsTakeTaps) {
  UIButton* back = AddButton("Back");
  UIButton* front = AddButton("Front");
  // A button that cannot be used does not block: the tap goes to the one behind it. Disabling the
  // component below has the same effect.
  front->interactable = false;
  EXPECT_EQ(Hit(centre), back->gameObject);
  front->interactable = true;
  front->SetEnabled(false);
  EXPECT_EQ(Hit(centre), back->gameObject);
  front->SetEnabled(true);
  // A hidden parent hides its children.
  SceneObject* screen = scene.CreateObject("Screen", canvasObject);
  screen->AddComponent<UIRect>()->Stretch();
  UIButton* onScreen = AddButton("OnScreen", screen);
  EXPECT_EQ(Hit(centre), onScreen->gameObject);
  // OnScreen itself stays active, so it is the hidden parent that removes it from the hit test and
  // brings Front back.
  screen->SetActive(false);
  EXPECT_EQ(Hit(centre), front->gameObject);
  // A disabled canvas takes nothing.
  canvasObject->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(Hit(centre), nullptr);
}

TEST_F(UIInputTest, LabelsLetTapsThroughAndBlockingPanelsSwallowThem) {
  UIButton* button = AddButton("Button");
  SceneObject* caption = scene.CreateObject("Caption", button->gameObject);
  // Covers the whole button, so the label lies in front of it at the tapped point and has to be
  // skipped.
  caption->AddComponent<UIRect>()->Stretch();
  caption->AddComponent<UILabel>()->text = "PLAY";
  EXPECT_EQ(Hit(centre), button->gameObject);

  SceneObject* panel = scene.CreateObject("Panel", canvasObject);
  panel->AddComponent<UIRect>()->Stretch();
  UIImage* image = panel->AddComponent<UIImage>();
  EXPECT_EQ(Hit(centre), button->gameObject) << "a plain image is not a tap target";
  // Blocking turns the image into a hit that swallows the tap, though it is still no control:
  // HitTest returns the panel while ControlAt returns null.
  image->blocksTaps = true;
  EXPECT_EQ(Hit(centre), panel);
  EXPECT_EQ(UIInput::ControlAt(scene, centre), nullptr);
  Tap(centre);
  EXPECT_EQ(button->clickCount, 0);
  EXPECT_EQ(probe->presses, 0) << "a tap on a panel must not reach the game behind it";
  // Tappable means reachable, so a button that is active and enabled still fails when something
  // covers it.
  EXPECT_FALSE(UIInput::IsTappable(*button->gameObject));
}

TEST_F(UIInputTest, HigherCanvasesAreInFrontWhateverTheirAge) {
  UIButton* game = AddButton("GameButton");
  SceneObject* overlay = scene.CreateObject("Overlay");
  // The order outranks age: the Hud canvas below is created later but keeps the default order and
  // stays behind.
  overlay->AddComponent<Canvas>()->sortOrder = 10;
  SceneObject* card = scene.CreateObject("Card", overlay);
  card->AddComponent<UIRect>()->Stretch();
  card->AddComponent<UIImage>()->blocksTaps = true;
  SceneObject* close = scene.CreateObject("Close", card);
  // Pinned by its top right corner, so it spans x 900 to 1060 and y 1740 to 1900, clear of the
  // screen centre tested below.
  close->AddComponent<UIRect>()->Pin({1, 1}, {-20, -20}, {160, 160});
  auto* closeButton = close->AddComponent<UIButton>();
  int closed = 0;
  // The handler destroys the canvas that holds its own button, so this also covers a click that
  // removes its sender.
  closeButton->onClick = [&] {
    ++closed;
    scene.Destroy(overlay);
  };
  // A later canvas with a lower order sits behind the overlay.
  SceneObject* hud = scene.CreateObject("Hud");
  hud->AddComponent<Canvas>();
  EXPECT_EQ(Hit(centre), card);
  EXPECT_FALSE(UIInput::IsTappable(*game->gameObject));
  EXPECT_TRUE(UIInput::IsTappable(*close));
  Tap(*UIInput::ScreenCenterOf(*close));
  EXPECT_EQ(closed, 1);
  // With the overlay gone the same point reaches the game button again, as the empty Hud takes
  // nothing.
  EXPECT_EQ(Hit(centre), game->gameObject);
  EXPECT_TRUE(UIInput::IsTappable(*game->gameObject));
}

TEST_F(UIInputTest, ATakenPressNeverReachesTheGame) {
  UIButton* button = AddButton("Button");
  int clicks = 0;
  button->onClick = [&] { ++clicks; };
  // The click and the probe compete for one press: the handler runs once and the probe must see
  // none.
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->presses, 0);
  Tap({100, 1800});  // nothing there: the game sees it
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->presses, 1);
  scene.Tick(1 / 60.f);  // no press: nothing happens
  EXPECT_EQ(probe->presses, 1);
}

TEST_F(UIInputTest, ATapFlipsAToggleAndTheHandlerReadsTheNewState) {
  SceneObject* o = scene.CreateObject("Toggle", canvasObject);
  o->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, {0, 0}, {200, 100});
  UIImage* image = o->AddComponent<UIImage>();
  SceneObject* mark = scene.CreateObject("Mark", o);
  auto* toggle = o->AddComponent<UIToggle>();
  toggle->checkmark = mark;
  std::vector<bool> seen;
  // Reads the state from the toggle it is handed, so the flip has to happen before the call.
  toggle->onValueChanged = [&](UIToggle& t) { seen.push_back(t.IsOn()); };
  Tap(centre);
  Tap(centre);
  // The toggle starts on, so the first tap reports false and the second true.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  // Turns the toggle off without a call. The mark and colour checks below show that the silent
  // setter still updates the visuals.
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(false);  // unchanged: no call
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_FALSE(mark->ActiveSelf());
  EXPECT_TRUE(ColorEquals(image->color, toggle->offColor));
  EXPECT_EQ(probe->presses, 0);
}

TEST_F(UIInputTest, FindControlAndItsScreenCentre) {
  // 500 below the centre, with y pointing up: 960 - 500 gives the 460 expected below.
  AddButton("PlayButton", nullptr, {0, -500});
  SceneObject* found = UIInput::FindControl(scene, "PlayButton");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(UIInput::FindControl(scene, "Canvas"), nullptr) << "an object without a control";
  const glm::vec2 c = *UIInput::ScreenCenterOf(*found);
  EXPECT_NEAR(c.x, 540, 1e-3f);
  EXPECT_NEAR(c.y, 460, 1e-3f);
}

TEST_F(UIInputTest, PressesMadeInOneFrameAreTakenOneAFrameInTheirOrder) {
  std::vector<std::string> clicks;
  for (const char* name : {"Left", "Right"}) {
    // The buttons are centred on x 240 and 840 and are 400 wide, leaving a gap from 440 to 640, so
    // each press can hit just one of them.
    UIButton* b = AddButton(name, nullptr, {std::string(name) == "Left" ? -300.0f : 300.0f, 0});
    // The name is captured by value because the loop variable is gone by the time the button is
    // clicked.
    b->onClick = [&clicks, name] { clicks.push_back(name); };
  }
  // A quick double tap on one button, a tap on the other and one on the game, all before a frame.
  for (glm::vec2 p : {glm::vec2{240, 960}, glm::vec2{240, 960}, glm::vec2{840, 960}, glm::vec2{100, 1800}})
    Input::QueuePress(p);
  // Clicks so far after each frame. The fourth entry repeats the third because that press lands on
  // no button.
  const std::vector<std::vector<std::string>> expected = {
      {"Left"}, {"Left", "Left"}, {"Left", "Left", "Right"}, {"Left", "Left", "Right"}};
  for (std::size_t frame = 0; frame < expected.size(); ++frame) {
    scene.Tick(1 / 60.f);
    EXPECT_EQ(clicks, expected[frame]) << "frame " << frame;
  }
  EXPECT_EQ(probe->presses, 1) << "the last press reaches the game, on its own frame";
  // The queue is empty by now, so the last press must not be seen a second time.
  scene.Tick(1 / 60.f);
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_EQ(probe->presses, 1);
}
