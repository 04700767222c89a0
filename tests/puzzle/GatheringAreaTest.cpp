// The gathering spiral's places, measured from the world origin.
#include <gtest/gtest.h>

#include "core/EventsManager.h"
#include "platform/scene/Scene.h"
#include "puzzle/GatheringArea.h"

namespace {
// Checks the places an area hands out one per call, on rings around the world origin, and that
// level events start the sequence again. The height must match exactly because it is passed
// through, while x and z come from sines and cosines and get a tolerance.
void ExpectPlace(const glm::vec3& p, float x, float y, float z) {
  EXPECT_NEAR(p.x, x, 5e-5f);
  EXPECT_EQ(p.y, y);
  EXPECT_NEAR(p.z, z, 5e-5f);
}

// Members initialise in this order, each using the one before. The position is set before the
// scene starts.
struct Area {
  Scene scene;
  SceneObject* object = scene.CreateObject("GatheringArea");
  GatheringArea* area = object->AddComponent<GatheringArea>();
  Area(glm::vec3 position) {
    object->localPosition = position;
    scene.Start();
  }
};
}  // namespace

TEST(GatheringArea, HandsOutThePlacesOfTheSpiral) {
  Area a({0, 0.25f, 0});
  EventsManager::OnLevelLoaded();
  // The nth place lies at an angle of n - 1 radians, so the second is sin(1) * 1.2 = 1.0098 and
  // cos(1) * 1.2 = 0.6484.
  ExpectPlace(a.area->GetMeeplePosition(), 0.0f, 0.25f, 1.2f);
  ExpectPlace(a.area->GetMeeplePosition(), 1.0098f, 0.25f, 0.6484f);
  ExpectPlace(a.area->GetMeeplePosition(), 1.0912f, 0.25f, -0.4994f);
  // Skips to the 51st place, at 50 radians, where the radius has grown from 1.2 to 1.4. The 101st
  // below uses 1.6.
  for (int i = 4; i <= 50; ++i) a.area->GetMeeplePosition();
  ExpectPlace(a.area->GetMeeplePosition(), -0.3673f, 0.25f, 1.3510f);
  EXPECT_FLOAT_EQ(a.area->stage, 1.4f);
  for (int i = 52; i <= 100; ++i) a.area->GetMeeplePosition();
  ExpectPlace(a.area->GetMeeplePosition(), -0.8102f, 0.25f, 1.3797f);
  EXPECT_EQ(a.area->circle, 1);
}

TEST(GatheringArea, OnlyTheHeightComesFromTheArea) {
  // The x of 5 and z of -3 must not show up in the place.
  Area a({5.0f, 2.0f, -3.0f});
  a.area->Reset();
  ExpectPlace(a.area->GetMeeplePosition(), 0.0f, 2.0f, 1.2f);
}

TEST(GatheringArea, ARepeatedPlaceWidensTheRing) {
  Area a({0, 0, 0});
  a.area->Reset();
  a.area->GetMeeplePosition();
  // The next candidate repeats the first one.
  a.area->positionsGenerated = 0;
  // Growth at count 0 brings the stage back to 1.2, which recreates the first place exactly.
  a.area->stage = 1.0f;
  const glm::vec3 p = a.area->GetMeeplePosition();
  EXPECT_EQ(a.area->circle, 2);
  EXPECT_FLOAT_EQ(a.area->stage, 1.2f) << "stage grows at multiples of 100 now";
  // The repeat at angle 0 is passed over, so this is angle 1 with the radius doubled by the second
  // circle: 1.2 * 2 = 2.4.
  ExpectPlace(p, std::sin(1.0f) * 2.4f, 0.0f, std::cos(1.0f) * 2.4f);
}

TEST(GatheringArea, ResetsOnLoadWinAndRestart) {
  Area a({0, 0, 0});
  for (auto raise : {&EventsManager::OnLevelLoaded, &EventsManager::OnLevelWon, &EventsManager::OnLevelRestart}) {
    // Changed again before each event, so one event's reset cannot hide another's failure.
    a.area->circle = 3;
    a.area->positionsGenerated = 17;
    a.area->positions.assign(4, glm::vec3(1.0f));
    raise();
    EXPECT_EQ(a.area->circle, 1);
    EXPECT_EQ(a.area->positionsGenerated, 0.0f);
    EXPECT_EQ(a.area->stage, 1.0f);
    EXPECT_TRUE(a.area->positions.empty());
  }
}
