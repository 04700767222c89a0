// The screens' kept layer, headless: what goes into it, what is drawn over it, and when it is
// drawn again.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/render/ScreenLayer.h"

namespace {

// A box of `size` pixels centred at `centre`, told apart by its colour's red.
DrawInstance Box(glm::vec2 centre, float red, glm::vec2 size = {40.0f, 40.0f}) {
  DrawInstance d;
  d.model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f)), glm::vec3(size, 1.0f));
  d.color = {red, 0.0f, 0.0f, 1.0f};
  return d;
}

std::vector<float> Reds(const std::vector<DrawInstance>& instances) {
  std::vector<float> reds;
  for (const DrawInstance& d : instances) reds.push_back(d.color.r);
  return reds;
}

using Use = ScreenLayer::Use;

TEST(ScreenLayerTest, WhatHoldsIsLayeredOnceAndWhatMovesIsDrawnOverIt) {
  ScreenLayer layer;
  // A band under everything, a moving hand over it, and a button far from the hand after it.
  std::vector<DrawInstance> screens = {Box({200, 200}, 0.1f, {400, 400}), Box({100, 100}, 0.2f),
                                       Box({300, 350}, 0.3f)};
  EXPECT_EQ(layer.Plan(screens.data(), screens.size()), Use::NONE);  // nothing known to hold yet
  EXPECT_EQ(Reds(layer.Over()), (std::vector<float>{0.1f, 0.2f, 0.3f}));

  screens[1].model[3].x += 2;  // the hand moves
  ASSERT_EQ(layer.Plan(screens.data(), screens.size()), Use::REBUILD);
  EXPECT_EQ(Reds(layer.Layer()), (std::vector<float>{0.1f, 0.3f}));
  EXPECT_EQ(Reds(layer.Over()), (std::vector<float>{0.2f}));

  for (int frame = 0; frame < 3; ++frame) {
    screens[1].model[3].x += 2;
    EXPECT_EQ(layer.Plan(screens.data(), screens.size()), Use::KEEP);
    EXPECT_EQ(Reds(layer.Over()), (std::vector<float>{0.2f}));
  }
  // The hand goes: the layer alone.
  std::vector<DrawInstance> still = {screens[0], screens[2]};
  EXPECT_EQ(layer.Plan(still.data(), still.size()), Use::KEEP);
  EXPECT_TRUE(layer.Over().empty());
  // A layered instance changes: drawn over a layer without it, then taken in once it holds.
  still[1].color.a = 0.5f;
  EXPECT_EQ(layer.Plan(still.data(), still.size()), Use::REBUILD);
  EXPECT_EQ(Reds(layer.Layer()), (std::vector<float>{0.1f}));
  EXPECT_EQ(Reds(layer.Over()), (std::vector<float>{0.3f}));
  EXPECT_EQ(layer.Plan(still.data(), still.size()), Use::REBUILD);
  EXPECT_EQ(Reds(layer.Layer()), (std::vector<float>{0.1f, 0.3f}));
  EXPECT_TRUE(layer.Over().empty());
  // Dropped (a new screen size): drawn again from what held.
  layer.Drop();
  EXPECT_EQ(layer.Plan(still.data(), still.size()), Use::REBUILD);
}

TEST(ScreenLayerTest, AChangeUnderALaterInstanceKeepsTheOrder) {
  ScreenLayer layer;
  // A panel that fades, a label on it, and a button apart from both.
  std::vector<DrawInstance> screens = {Box({100, 100}, 0.1f, {200, 200}), Box({100, 100}, 0.2f),
                                       Box({400, 400}, 0.3f)};
  layer.Plan(screens.data(), screens.size());
  screens[0].color.a = 0.8f;
  // The label would come out under the panel if the panel went over the layer: everything from
  // the panel on is drawn over, in order.
  ASSERT_EQ(layer.Plan(screens.data(), screens.size()), Use::NONE);
  EXPECT_EQ(Reds(layer.Over()), (std::vector<float>{0.1f, 0.2f, 0.3f}));

  // The same with a layer kept: a new instance under a layered one brings the layer down.
  ScreenLayer kept;
  std::vector<DrawInstance> two = {Box({100, 100}, 0.1f), Box({400, 400}, 0.3f)};
  kept.Plan(two.data(), two.size());
  ASSERT_EQ(kept.Plan(two.data(), two.size()), Use::REBUILD);
  std::vector<DrawInstance> three = {Box({400, 400}, 0.5f), two[0], two[1]};  // under 0.3
  EXPECT_EQ(kept.Plan(three.data(), three.size()), Use::NONE);
  // Apart from the layer's, it is drawn over it.
  kept.Plan(two.data(), two.size());
  ASSERT_EQ(kept.Plan(two.data(), two.size()), Use::REBUILD);
  three[0] = Box({250, 250}, 0.5f);
  EXPECT_EQ(kept.Plan(three.data(), three.size()), Use::KEEP);
  EXPECT_EQ(Reds(kept.Over()), (std::vector<float>{0.5f}));
}

TEST(ScreenLayerTest, AScreenThatComesUpAndHoldsIsTakenIntoTheLayer) {
  ScreenLayer layer;
  std::vector<DrawInstance> screens = {Box({20, 20}, 0.1f)};
  layer.Plan(screens.data(), screens.size());
  ASSERT_EQ(layer.Plan(screens.data(), screens.size()), Use::REBUILD);
  // A dialog's instances appear apart from the layer's: drawn over it while they are new...
  for (int i = 0; i < 8; ++i) screens.push_back(Box({200.0f + 50.0f * i, 300.0f}, 0.2f + 0.01f * i));
  EXPECT_EQ(layer.Plan(screens.data(), screens.size()), Use::KEEP);
  EXPECT_EQ(layer.Over().size(), 8u);
  // ...and layered once they hold.
  EXPECT_EQ(layer.Plan(screens.data(), screens.size()), Use::REBUILD);
  EXPECT_EQ(layer.Layer().size(), 9u);
  EXPECT_TRUE(layer.Over().empty());
  // Nothing on the screens: nothing to layer.
  EXPECT_EQ(layer.Plan(nullptr, 0), Use::NONE);
  EXPECT_EQ(layer.Plan(nullptr, 0), Use::NONE);
}

TEST(ScreenLayerTest, ARebuildNamesWhereTheLayerChanged) {
  ScreenLayer layer;
  // A band, and a button on it with its label.
  std::vector<DrawInstance> screens = {Box({200, 200}, 0.1f, {400, 400}), Box({100, 100}, 0.2f, {60, 30}),
                                       Box({100, 100}, 0.3f, {40, 10})};
  layer.Plan(screens.data(), screens.size());
  ASSERT_EQ(layer.Plan(screens.data(), screens.size()), Use::REBUILD);
  EXPECT_TRUE(layer.RebuildWhole());  // nothing was drawn into it before
  // The button changes colour under its label: the layer takes it in at once, drawn again only
  // where the button lies, a pixel wider.
  screens[1].color.g = 0.5f;
  ASSERT_EQ(layer.Plan(screens.data(), screens.size()), Use::REBUILD);
  EXPECT_EQ(Reds(layer.Layer()), (std::vector<float>{0.1f, 0.2f, 0.3f}));
  EXPECT_TRUE(layer.Over().empty());
  ASSERT_FALSE(layer.RebuildWhole());
  const ScreenLayer::Bounds b = layer.Changed();
  EXPECT_FLOAT_EQ(b.x0, 69.0f);
  EXPECT_FLOAT_EQ(b.x1, 131.0f);
  EXPECT_FLOAT_EQ(b.y0, 84.0f);
  EXPECT_FLOAT_EQ(b.y1, 116.0f);
  EXPECT_EQ(layer.Plan(screens.data(), screens.size()), Use::KEEP);

  // A hand that moves and stops: where it was, then where it is; of the rest, only what lies
  // there is drawn again (the band, not a badge in a corner).
  ScreenLayer hand;
  std::vector<DrawInstance> two = {screens[0], Box({380, 20}, 0.5f, {10, 10}), Box({300, 300}, 0.4f)};
  hand.Plan(two.data(), two.size());
  ASSERT_EQ(hand.Plan(two.data(), two.size()), Use::REBUILD);
  EXPECT_EQ(hand.Redraw().size(), 3u);
  two[2].model[3].x += 50;
  for (const float x0 : {279.0f, 329.0f}) {
    ASSERT_EQ(hand.Plan(two.data(), two.size()), Use::REBUILD);
    ASSERT_FALSE(hand.RebuildWhole());
    EXPECT_FLOAT_EQ(hand.Changed().x0, x0);
    EXPECT_FLOAT_EQ(hand.Changed().x1, x0 + 42.0f);
  }
  EXPECT_EQ(Reds(hand.Redraw()), (std::vector<float>{0.1f, 0.4f}));
  // After a frame with nothing kept (a count that differs), the whole layer is drawn again.
  std::vector<DrawInstance> one = {screens[0]};
  EXPECT_EQ(hand.Plan(one.data(), one.size()), Use::NONE);
  ASSERT_EQ(hand.Plan(one.data(), one.size()), Use::REBUILD);
  EXPECT_TRUE(hand.RebuildWhole());
}

}  // namespace
