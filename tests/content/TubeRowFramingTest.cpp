// The tube row's framing in the 5 to 4 view: every tube place's arrows and yield number stay
// inside the view, whatever the pads in use, on a phone and on a desktop screen. Levels of fewer
// tubes use some of the same seven places, so the full row covers them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/MeshRegistry.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/SceneObject.h"
#include "puzzle/Tube.h"
#include "support/TestGame.h"

namespace {
// Seven tubes of the given length, each carrying the strongest modifier, so every yield shows
// with its widest number.
std::string FullRow(int perColor) {
  LevelShape shape;
  shape.active = 7;
  shape.empty = 2;
  shape.perColor = perColor;
  shape.colors = "E63946,F4A261,3A86FF,8338EC,FFBE0B";
  shape.modifiers = "x8,x8,x8,x8,x8,x8,x8";
  shape.enemies = 8;
  return LevelDocument({shape});
}

struct ScreenSize {
  int width, height;
};

struct ViewCheck {
  glm::vec4 view;  // x, y, width, height in pixels
  const Camera* camera;

  // A margin of a hundredth of the view's width: a number touching the edge reads as cut.
  ::testing::AssertionResult Inside(const glm::vec3& world, const std::string& what) const {
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    const float m = 0.01f * view.z;
    if (s.z > 0 && s.x >= view.x + m && s.x <= view.x + view.z - m && s.y >= view.y + m &&
        s.y <= view.y + view.w - m)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " at (" << s.x << ", " << s.y << ") outside the view (" << view.x
                                         << ", " << view.y << ", " << view.z << ", " << view.w << ")";
  }
};

class TubeRowFramingTest : public testing::TestWithParam<ScreenSize> {};
}  // namespace

TEST_P(TubeRowFramingTest, EveryArrowAndYieldStaysInsideTheView) {
  const ScreenSize size = GetParam();
  const int arrowMesh = MeshRegistry::IndexOf("arrow");
  ASSERT_GE(arrowMesh, 0);
  const MeshData& arrow = MeshRegistry::All()[static_cast<std::size_t>(arrowMesh)];
  ASSERT_TRUE(FontAtlas::Default().Ok());
  for (int perColor = 2; perColor <= 8; ++perColor) {
    SCOPED_TRACE("pads in use: " + std::to_string(perColor));
    TestGame t(FullRow(perColor), 3, size.width, size.height);
    t.Frames(2);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const ViewCheck check{camera->PixelRect(), camera};
    // The renderer's own axes for labels: the view's right and up in the world.
    const glm::mat4 inverseView = glm::inverse(camera->ViewMatrix());
    const glm::vec3 right(inverseView[0]), up(inverseView[1]);
    const auto tubes = t.ActiveTubes();
    ASSERT_EQ(tubes.size(), 7u);
    for (Tube* tube : tubes) {
      const std::string name = tube->gameObject->name;
      // The arrow's model box, with the bob that carries it along the way it points.
      for (SceneObject* a : {tube->entryArrow, tube->exitArrow}) {
        const glm::mat4 m = a->LocalToWorld();
        for (int i = 0; i < 8; ++i) {
          const glm::vec3 corner{(i & 1) ? arrow.boundsMax.x : arrow.boundsMin.x,
                                 (i & 2) ? arrow.boundsMax.y + 0.16f : arrow.boundsMin.y - 0.16f,
                                 (i & 4) ? arrow.boundsMax.z : arrow.boundsMin.z};
          EXPECT_TRUE(check.Inside(glm::vec3(m * glm::vec4(corner, 1.0f)), name + " " + a->name));
        }
      }
      // The yield number's letters, laid out as the renderer lays them, facing the camera.
      const TextLabel3D* yield = tube->yieldText;
      ASSERT_NE(yield, nullptr);
      ASSERT_FALSE(yield->text.empty()) << name;
      std::vector<GlyphQuad> glyphs;
      FontAtlas::Default().Layout(yield->text, yield->height, glyphs);
      const glm::vec3 anchor = yield->gameObject->Position();
      for (const GlyphQuad& g : glyphs)
        for (const glm::vec2 corner : {g.min, g.max, glm::vec2(g.min.x, g.max.y), glm::vec2(g.max.x, g.min.y)})
          EXPECT_TRUE(check.Inside(anchor + right * corner.x + up * corner.y, name + " yield " + yield->text));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TubeRowFramingTest,
                         testing::Values(ScreenSize{1170, 2532}, ScreenSize{1920, 1080}), [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
