// Lookups of components by type: the first component that is one (through base classes and
// interfaces), the same answer on any thread, and destroyed ones never; and the headless loop
// saying that nothing is drawn while it runs.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/render/Drawing.h"
#include "platform/scene/Scene.h"

namespace {
struct Part : Component {};
struct Wheel : Part {};
struct Engine : Component {};
struct Loud {
  virtual ~Loud() = default;
};
struct Horn : Component, Loud {};
}  // namespace

TEST(ComponentLookup, FindsTheFirstThatIsOneOnEveryThreadAndNeverADestroyedOne) {
  Scene scene;
  SceneObject* car = scene.CreateObject("Car");
  auto* engine = car->AddComponent<Engine>();
  auto* wheel = car->AddComponent<Wheel>();
  auto* part = car->AddComponent<Part>();
  auto* horn = car->AddComponent<Horn>();
  SceneObject* trailer = scene.CreateObject("Trailer", car);
  auto* spare = trailer->AddComponent<Wheel>();
  scene.Start();

  auto check = [&] {
    EXPECT_EQ(car->GetComponent<Part>(), wheel) << "a derived class counts as its base, in order";
    EXPECT_EQ(car->GetComponent<Wheel>(), wheel);
    EXPECT_EQ(car->GetComponent<Engine>(), engine);
    EXPECT_EQ(car->GetComponent<Component>(), engine);
    EXPECT_EQ(car->GetComponent<Loud>(), static_cast<Loud*>(horn)) << "an interface beside Component";
    EXPECT_EQ(trailer->GetComponent<Engine>(), nullptr);
    std::vector<Part*> parts;
    car->GetComponentsInChildren(parts);
    EXPECT_EQ(parts, (std::vector<Part*>{wheel, part, spare}));
  };
  check();
  std::thread other(check);  // a thread of its own learns the same answers
  other.join();

  scene.Destroy(wheel);
  EXPECT_EQ(car->GetComponent<Part>(), part) << "a destroyed component is never found";
  scene.FlushDestroyed();
  EXPECT_EQ(car->GetComponent<Wheel>(), nullptr);
  EXPECT_EQ(trailer->GetComponent<Part>(), spare);
}

TEST(ComponentLookup, TheHeadlessLoopDrawsNothingWhileItRuns) {
  ASSERT_TRUE(Drawing::Drawn());
  std::vector<bool> drawn;
  const long long frames = HeadlessBackend::Run(
      [&](float) {
        drawn.push_back(Drawing::Drawn());
        return drawn.size() < 3;
      },
      10);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(drawn, (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(Drawing::Drawn()) << "drawn again once the loop ends";
}
