// Gathering the screens, headless: order, what is left out, and how icons and captions share a
// button.
#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "platform/render/ScreenList.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRect.h"

namespace {

// The tests build a small canvas in a scene, start it, gather it with Build and read the result
// out of frame.instances. Each instance tells its kind in params.x, its place and size in the
// model matrix and its look in the colour. The order of the instances is the drawing order, so a
// test can index from the front or the back. Nodes must be in place before scene.Start, while text
// and active state may still change between Start and Build.
class ScreenListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Half of 1080 by 1920 each way, so sizes given to Node come out halved in pixels: 400 units
    // become 200.
    Screen::SetSize(540, 960);
    canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // The screen size is static and outlives the fixture, so it is put back for the tests that
  // follow.
  void TearDown() override { Screen::SetSize(1080, 1920); }
  SceneObject* Node(const std::string& name, SceneObject* parent, glm::vec2 size) {
    SceneObject* o = scene.CreateObject(name, parent);
    // Pinned to the canvas or parent centre with no offset: nodes overlap unless a test moves
    // them.
    o->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, {0, 0}, size);
    return o;
  }
  UIImage* Image(SceneObject* o, Color c, const std::string& picture = "") {
    auto* i = o->AddComponent<UIImage>();
    i->color = c;
    i->picture = picture;
    i->cornerRadius = 40;
    return i;
  }
  UILabel* Caption(SceneObject* parent, const std::string& text) {
    SceneObject* o = scene.CreateObject(parent->name + "Label", parent);
    // The label takes the whole face of its parent, so it has to share that face with the parent's
    // picture.
    o->AddComponent<UIRect>()->Stretch();
    auto* l = o->AddComponent<UILabel>();
    l->text = text;
    l->fontSize = 80;
    return l;
  }
  std::vector<float> Kinds() const {
    std::vector<float> k;
    for (const auto& d : frame.instances) k.push_back(d.params.x);
    return k;
  }
  void Build() {
    // Emptied first, so that a second Build within one test is counted by itself.
    frame.instances.clear();
    frame.batches.clear();
    list.Build(scene, frame);
  }

  Scene scene;
  SceneObject* canvas = nullptr;
  ScreenList list;
  RenderFrame frame;
};

TEST_F(ScreenListTest, DrawsImagesThenLabelsDepthFirstAndSkipsWhatIsHidden) {
  SceneObject* back = Node("Back", canvas, {1080, 1920});
  Image(back, Color(0, 0, 1));
  SceneObject* panel = Node("Panel", back, {400, 300});
  Image(panel, Color(1, 0, 0));
  Caption(panel, "HI");
  SceneObject* hidden = Node("Hidden", canvas, {100, 100});
  Image(hidden, Color(0, 1, 0));
  Image(Node("Clear", canvas, {100, 100}), Color::Clear());
  SceneObject* front = Node("Front", canvas, {100, 100});
  Image(front, Color(1, 1, 0));
  scene.Start();
  // Switched off only after Start, so the object has been live and must still be left out.
  hidden->SetActive(false);
  Build();
  ASSERT_EQ(frame.batches.size(), 1u);
  EXPECT_EQ(frame.batches[0].pass, DrawPass::SCREEN);
  // Three images and at least one piece of text; this also guards the indexing below.
  ASSERT_GE(frame.instances.size(), 4u);
  EXPECT_EQ(frame.instances.front().color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(frame.instances[1].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(frame.instances.back().color, glm::vec4(1, 1, 0, 1));
  // Everything between the panel and the last instance must be text. A quad from the hidden or the
  // clear image would land in this range and fail here.
  for (std::size_t i = 2; i + 1 < frame.instances.size(); ++i) EXPECT_EQ(frame.instances[i].params.x, SCREEN_TEXT);
  // The panel's quad covers its rect in screen pixels (half the reference on this screen).
  const glm::mat4& m = frame.instances[1].model;
  // The first column holds the width, 400 * 0.5 = 200, and the last one the centre, 540 / 2 = 270
  // and 960 / 2 = 480.
  EXPECT_NEAR(m[0][0], 200.0f, 0.01f);
  EXPECT_NEAR(m[3].x, 270.0f, 0.01f);
  EXPECT_NEAR(m[3].y, 480.0f, 0.01f);
}

TEST_F(ScreenListTest, IconButtonsShowTheSignAndPlaceOrDropTheirCaption) {
  if (!FontAtlas::Default().Ok()) GTEST_SKIP() << "no font embedded";
  SceneObject* wide = Node("Play", canvas, {640, 210});
  Image(wide, Color(0, 1, 0), "play");
  wide->AddComponent<UIButton>();
  UILabel* play = Caption(wide, "PLAY");
  SceneObject* round = Node("Close", canvas, {160, 160});
  // Moved 400 units off the centre, clear of the wide button, whose half height is 105 against 80
  // for this one.
  round->GetComponent<UIRect>()->anchoredPosition = {0, 400};
  Image(round, Color(0, 0, 0), "close");
  round->AddComponent<UIButton>();
  Caption(round, "X");
  scene.Start();
  Build();
  int pictures = 0, letters = 0;
  float iconX = 0, firstLetterX = 1e9f;
  for (const auto& d : frame.instances) {
    // Only instances more than half opaque count, so fainter ones of the same kind do not disturb
    // the totals.
    if (d.params.x == SCREEN_PICTURE && d.color.a > 0.5f) {
      ++pictures;
      // The wide button was made first, so the first picture found is its play sign.
      if (pictures == 1) iconX = d.model[3].x;
    }
    if (d.params.x == SCREEN_TEXT && d.color.a > 0.5f) {
      ++letters;
      firstLetterX = std::min(firstLetterX, d.model[3].x);
    }
  }
  EXPECT_EQ(pictures, 2);  // the play sign and the close sign
  EXPECT_EQ(letters, 4);   // "PLAY"; the "X" stands in for the close sign and is left out
  EXPECT_LT(iconX, firstLetterX);

  // A caption too long to share the face drops the sign.
  play->text = "A VERY LONG CAPTION";
  // No tick in between: the gathering reads the new text straight from the label.
  Build();
  pictures = 0;
  for (const auto& d : frame.instances) pictures += d.params.x == SCREEN_PICTURE && d.color.a > 0.5f ? 1 : 0;
  // The close sign alone is left.
  EXPECT_EQ(pictures, 1);
}

TEST_F(ScreenListTest, LabelsShrinkIntoTheirRectAndBreakLines) {
  if (!FontAtlas::Default().Ok()) GTEST_SKIP() << "no font embedded";
  SceneObject* box = Node("Box", canvas, {400, 400});
  UILabel* l = box->AddComponent<UILabel>();
  l->text = "OUTSTANDING!";
  // Far too large for the rect: twelve characters at size 150 have to fit 400 units, which are 200
  // pixels here.
  l->fontSize = 150;
  SceneObject* two = Node("Two", canvas, {1000, 400});
  UILabel* t = two->AddComponent<UILabel>();
  t->text = "MEEPLE\nMUSTER";
  t->fontSize = 100;
  scene.Start();
  Build();
  float minX = 1e9f, maxX = -1e9f, topY = -1e9f, bottomY = 1e9f;
  for (std::size_t i = 0; i < 11; ++i) {  // the letters of the first label
    const glm::mat4& m = frame.instances[i].model;
    // The model places a quad by its centre, so half its width either way gives the edges.
    minX = std::min(minX, m[3].x - 0.5f * m[0][0]);
    maxX = std::max(maxX, m[3].x + 0.5f * m[0][0]);
  }
  const UIRectangle r = box->GetComponent<UIRect>()->ScreenRect();
  // The rect spans 170 to 370 pixels across; the 4 pixels of slack let a quad reach slightly past
  // it.
  EXPECT_GE(minX, r.x - 4);
  EXPECT_LE(maxX, r.x + r.width + 4);
  for (std::size_t i = 11; i < frame.instances.size(); ++i) {
    topY = std::max(topY, frame.instances[i].model[3].y);
    bottomY = std::min(bottomY, frame.instances[i].model[3].y);
  }
  EXPECT_GT(topY - bottomY, 40.0f);  // two lines, one above the other (100 px high each at half scale)
}

}  // namespace
