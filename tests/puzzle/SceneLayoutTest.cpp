// The tube row as a player sees it on a portrait phone: every tube on the screen, wide enough to
// tap, and a tap anywhere on a tube, its meeples included, lands on that tube's own box.
#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIInput.h"
#include "puzzle/Tube.h"
#include "support/TestGame.h"

namespace {
// Every place of the row in play: six full tubes of eight, every pad standing a meeple, and the
// one empty tube a playable level needs.
std::string FullRow() {
  LevelShape shape;
  shape.active = 7;
  shape.empty = 1;
  shape.perColor = 8;
  shape.colors = "E63946,F4A261,3A86FF,8338EC,FFBE0B,06D6A0";
  shape.modifiers = "+1,+2,+3,x2,x3,+1,+2";
  return LevelDocument({shape});
}

struct ScreenSize {
  int width, height;
};

class SceneLayout : public testing::TestWithParam<ScreenSize> {};

Tube* TubeHitAt(TestGame& t, const glm::vec3& world) {
  const glm::vec3 screen = Camera::Main()->WorldToScreenPoint(world);
  RaycastHit hit;
  if (!t.GetScene().GetPhysics().RaycastFromScreen({screen.x, screen.y}, hit)) return nullptr;
  return hit.collider->gameObject->GetComponent<Tube>();
}
}  // namespace

TEST_P(SceneLayout, EveryTubeIsOnTheScreenAndWideEnoughToTap) {
  const ScreenSize size = GetParam();
  TestGame t(FullRow(), 1, size.width, size.height);
  t.Frames(1);
  Camera* camera = Camera::Main();
  const glm::vec4 view = camera->PixelRect();
  EXPECT_NEAR(view.z / view.w, 1.25f, 0.01f) << "the view of 5 to 4";
  // A point is a pixel of a 390-wide phone; wider screens scale up.
  const float minimum = 48.0f * static_cast<float>(size.width) / 390.0f;
  const auto tubes = t.ActiveTubes();
  ASSERT_EQ(tubes.size(), 7u);
  float previousX = -1;
  for (Tube* tube : tubes) {
    const BoxCollider* box = tube->GetComponent<BoxCollider>();
    const glm::mat4 m = tube->gameObject->LocalToWorld();
    const glm::vec3 middle(m * glm::vec4(box->center.x, 0, box->center.z, 1));
    const glm::vec3 left = camera->WorldToScreenPoint(middle + glm::vec3(box->size.x * 0.5f, 0, 0));
    const glm::vec3 right = camera->WorldToScreenPoint(middle - glm::vec3(box->size.x * 0.5f, 0, 0));
    EXPECT_GE(right.x - left.x, minimum) << tube->gameObject->name;
    const glm::vec3 centre = camera->WorldToScreenPoint(middle);
    EXPECT_GT(centre.x, previousX) << "tube 0 is on the left";
    EXPECT_EQ(UIInput::HitTest(t.GetScene(), {centre.x, centre.y}), nullptr) << "nothing of the screens covers it";
    previousX = centre.x;
    for (float z : {box->center.z - box->size.z * 0.5f, box->center.z + box->size.z * 0.5f}) {
      const glm::vec3 end = camera->WorldToScreenPoint(glm::vec3(m * glm::vec4(0, 0.5f, z, 1)));
      EXPECT_GE(end.y, view.y) << tube->gameObject->name;
      EXPECT_LE(end.y, view.y + view.w) << tube->gameObject->name;
      EXPECT_GE(end.x, view.x);
      EXPECT_LE(end.x, view.x + view.z);
    }
  }
}

TEST_P(SceneLayout, ATapOnAMeepleInATubeIsATapOnThatTube) {
  const ScreenSize size = GetParam();
  TestGame t(FullRow(), 2, size.width, size.height);
  t.Frames(1);
  int empty = 0;
  for (Tube* tube : t.ActiveTubes()) {
    if (tube->MeeplesInTube().empty() && ++empty == 1) continue;
    ASSERT_EQ(tube->MeeplesInTube().size(), 8u);
    for (SceneObject* meeple : tube->MeeplesInTube())
      for (float height : {0.1f, 0.4f, 0.7f}) {
        const glm::vec3 point = meeple->Position() + glm::vec3(0, height, 0);
        EXPECT_EQ(TubeHitAt(t, point), tube) << tube->gameObject->name << " meeple at height " << height;
      }
    // The selected meeple waiting at the pop point belongs to its tube too.
    EXPECT_EQ(TubeHitAt(t, tube->popPoint->Position() + glm::vec3(0, 0.4f, 0)), tube) << tube->gameObject->name;
  }
}

INSTANTIATE_TEST_SUITE_P(PortraitPhones, SceneLayout, testing::Values(ScreenSize{390, 844}, ScreenSize{1080, 1920}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
