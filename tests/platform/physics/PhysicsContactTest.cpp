// Trigger contacts: reported once at the start of each overlap, to both sides, filtered by
// layers, and found by the broad phase exactly as a test of every pair would find them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

namespace {
struct ContactLog : Component {
  std::vector<BoxCollider*> touched;
  bool destroyOther = false;
  void OnTriggerContact(BoxCollider& other) override {
    // A figure killed earlier in the same step hears nothing more.
    EXPECT_FALSE(gameObject->IsDestroyed());
    touched.push_back(&other);
    if (destroyOther) GetScene().Destroy(other.gameObject);
  }
};

struct Body {
  SceneObject* object;
  BoxCollider* box;
  ContactLog* log;
};

Body MakeBody(Scene& scene, glm::vec3 position, bool trigger, int layer = 0) {
  SceneObject* o = scene.CreateObject("Body");
  o->localPosition = position;
  auto* box = o->AddComponent<BoxCollider>();
  box->SetTrigger(trigger);
  box->layer = layer;
  return {o, box, o->AddComponent<ContactLog>()};
}
}  // namespace

TEST(PhysicsContactTest, AnOverlapIsReportedOnceToBothSidesWhenItBegins) {
  Scene scene;
  Body trigger = MakeBody(scene, {-3, 0, 0}, true);
  Body solid = MakeBody(scene, {0, 0, 0}, false);
  scene.Start();
  scene.RunPhysicsStep();
  EXPECT_TRUE(trigger.log->touched.empty());

  trigger.object->localPosition = {-0.5f, 0.2f, 0.3f};
  scene.RunPhysicsStep();
  ASSERT_EQ(trigger.log->touched.size(), 1u);
  EXPECT_EQ(trigger.log->touched[0], solid.box);
  ASSERT_EQ(solid.log->touched.size(), 1u);
  EXPECT_EQ(solid.log->touched[0], trigger.box);

  // Still overlapping: nothing new. Apart and back again: a new contact.
  scene.RunPhysicsStep();
  EXPECT_EQ(trigger.log->touched.size(), 1u);
  trigger.object->localPosition = {5, 0, 0};
  scene.RunPhysicsStep();
  trigger.object->localPosition = {0, 0, 0.5f};
  scene.RunPhysicsStep();
  EXPECT_EQ(trigger.log->touched.size(), 2u);

  // A box switched off and on while overlapping begins a new contact.
  solid.box->SetEnabled(false);
  scene.RunPhysicsStep();
  solid.box->SetEnabled(true);
  scene.RunPhysicsStep();
  EXPECT_EQ(trigger.log->touched.size(), 3u);
}

TEST(PhysicsContactTest, SolidBoxesAndIgnoredLayersNeverTouch) {
  Scene scene;
  Body a = MakeBody(scene, {0, 0, 0}, false);
  Body b = MakeBody(scene, {0.3f, 0, 0}, false);
  Body enemyA = MakeBody(scene, {10, 0, 0}, true, 9);
  Body enemyB = MakeBody(scene, {10.3f, 0, 0}, true, 9);
  Body meeple = MakeBody(scene, {10, 0, 0.3f}, false, 8);
  scene.GetPhysics().IgnoreLayerCollision(9, 9);
  EXPECT_TRUE(scene.GetPhysics().GetIgnoreLayerCollision(9, 9));
  EXPECT_FALSE(scene.GetPhysics().GetIgnoreLayerCollision(8, 9));
  scene.Start();
  scene.RunPhysicsStep();
  EXPECT_TRUE(a.log->touched.empty());
  EXPECT_TRUE(b.log->touched.empty());
  // The enemies touch the meeple, not each other.
  EXPECT_EQ(enemyA.log->touched, std::vector<BoxCollider*>{meeple.box});
  EXPECT_EQ(enemyB.log->touched, std::vector<BoxCollider*>{meeple.box});
  EXPECT_EQ(meeple.log->touched.size(), 2u);

  // Allowed again: the enemies' overlap begins now.
  scene.GetPhysics().IgnoreLayerCollision(9, 9, false);
  scene.RunPhysicsStep();
  EXPECT_EQ(enemyA.log->touched.size(), 2u);
  EXPECT_EQ(enemyA.log->touched.back(), enemyB.box);
}

TEST(PhysicsContactTest, AHandlerThatDestroysTheOtherSideEndsThatContact) {
  Scene scene;
  Body killer = MakeBody(scene, {0, 0, 0}, true);
  Body victim = MakeBody(scene, {0.2f, 0, 0}, false);
  Body bystander = MakeBody(scene, {-0.2f, 0, 0}, false);
  killer.log->destroyOther = true;
  scene.Start();
  scene.RunPhysicsStep();
  EXPECT_EQ(killer.log->touched.size(), 2u);
  EXPECT_TRUE(victim.object->IsDestroyed());
  EXPECT_TRUE(bystander.object->IsDestroyed());
  // Each victim heard its contact only if its side of the pair came before the killer's.
  EXPECT_LE(victim.log->touched.size(), 1u);
  EXPECT_LE(bystander.log->touched.size(), 1u);
  scene.FlushDestroyed();
  scene.RunPhysicsStep();
  EXPECT_EQ(scene.GetPhysics().ColliderCount(), 1u);
}

// The broad phase against the plain test of every pair, over random crowds that move, turn,
// sit under parents and change layers between steps.
TEST(PhysicsContactTest, BroadPhaseFindsExactlyThePairsABruteForceTestFinds) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> pos(-4.0f, 4.0f), unit(0.0f, 1.0f), angle(-3.2f, 3.2f);
  Scene scene;
  SceneObject* parent = scene.CreateObject("Parent");
  parent->localPosition = {1, 0, 2};
  parent->localRotation = glm::angleAxis(0.7f, glm::vec3(0, 1, 0));
  std::vector<Body> bodies;
  for (int i = 0; i < 120; ++i) {
    Body b = MakeBody(scene, {pos(rng), pos(rng) * 0.25f, pos(rng) * 2.0f}, unit(rng) < 0.4f, i % 3);
    b.box->size = {0.3f + unit(rng), 0.3f + unit(rng), 0.3f + unit(rng)};
    if (i % 7 == 0) b.object->SetParent(parent, true);
    bodies.push_back(b);
  }
  scene.GetPhysics().IgnoreLayerCollision(1, 2);
  scene.Start();

  auto worldCorners = [](const Body& b) {
    std::vector<glm::vec3> corners;
    const glm::mat4 m = b.object->LocalToWorld();
    const glm::vec3 h = b.box->size * 0.5f;
    for (int k = 0; k < 8; ++k) {
      const glm::vec3 local = b.box->center + glm::vec3(k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z);
      corners.push_back(glm::vec3(m * glm::vec4(local, 1.0f)));
    }
    return corners;
  };
  auto overlapping = [&](const Body& a, const Body& b) {
    glm::vec3 amin(1e9f), amax(-1e9f), bmin(1e9f), bmax(-1e9f);
    for (auto& c : worldCorners(a)) amin = glm::min(amin, c), amax = glm::max(amax, c);
    for (auto& c : worldCorners(b)) bmin = glm::min(bmin, c), bmax = glm::max(bmax, c);
    return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y && amin.z <= bmax.z &&
           bmin.z <= amax.z;
  };

  std::set<std::pair<BoxCollider*, BoxCollider*>> previous;
  for (int step = 0; step < 12; ++step) {
    std::set<std::pair<BoxCollider*, BoxCollider*>> now, expectedBegun;
    for (std::size_t i = 0; i < bodies.size(); ++i)
      for (std::size_t j = i + 1; j < bodies.size(); ++j) {
        const Body &a = bodies[i], &b = bodies[j];
        if (!a.box->IsTrigger() && !b.box->IsTrigger()) continue;
        if (scene.GetPhysics().GetIgnoreLayerCollision(a.box->layer, b.box->layer)) continue;
        if (!overlapping(a, b)) continue;
        auto key = std::minmax(a.box, b.box);
        now.insert(key);
        if (!previous.count(key)) expectedBegun.insert(key);
      }
    for (auto& b : bodies) b.log->touched.clear();
    scene.RunPhysicsStep();
    std::set<std::pair<BoxCollider*, BoxCollider*>> begun;
    for (auto& b : bodies)
      for (auto* other : b.log->touched) begun.insert(std::minmax(b.box, other));
    EXPECT_EQ(begun, expectedBegun) << "step " << step;
    previous = now;

    // Move a third of the crowd, turn some, and swap a few layers and trigger flags.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      Body& b = bodies[i];
      if (unit(rng) < 0.33f) b.object->localPosition += glm::vec3(pos(rng), 0, pos(rng)) * 0.2f;
      if (unit(rng) < 0.1f) b.object->localRotation = glm::angleAxis(angle(rng), glm::normalize(glm::vec3(unit(rng), 1, unit(rng))));
      if (unit(rng) < 0.05f) b.box->layer = (b.box->layer + 1) % 3;
      if (unit(rng) < 0.05f) b.box->SetTrigger(!b.box->IsTrigger());
    }
  }
}
