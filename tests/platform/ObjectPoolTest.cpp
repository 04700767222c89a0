// Pooled copies: taken, put back and taken again as the same object with its components started
// over; reserved ahead without starting them; a copy destroyed by someone else leaves its pool; an object from no pool
// is destroyed when released. Routines keep running when their frames are reused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Scene.h"

namespace {
struct Burst : Component {
  int enables = 0, creates = 0;
  void OnCreate() override { ++creates; }
  void OnEnable() override { ++enables; }
};

int g_built = 0;
SceneObject* BurstTemplate(Scene& scene) {
  ++g_built;
  SceneObject* root = scene.CreateObject("Burst");
  root->AddComponent<Burst>();
  scene.CreateObject("Sparks", root);
  return root;
}

struct Counter : Component {
  int finished = 0;
  Routine Count(int frames, int tag) {
    std::vector<int> steps;  // a frame of its own size, kept across the waits
    for (int i = 0; i < frames; ++i) {
      steps.push_back(tag);
      co_await NextFrame();
    }
    if (static_cast<int>(steps.size()) == frames && steps.back() == tag) ++finished;
  }
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_built = 0;
    scene.Start();
  }
  Scene scene;
};
}  // namespace

TEST_F(ObjectPoolTest, ATakenCopyGoesBackAndComesOutAgainStartedOver) {
  ObjectPool& pool = scene.Pool("Bursts");
  EXPECT_EQ(&scene.Pool("Bursts"), &pool) << "one pool per key";
  SceneObject* first = pool.Take(BurstTemplate, {1, 2, 3});
  EXPECT_EQ(g_built, 1);
  EXPECT_TRUE(first->ActiveInHierarchy());
  EXPECT_EQ(first->Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(first->GetComponent<Burst>()->enables, 1);

  ObjectPool::Release(*first);
  ObjectPool::Release(*first);  // twice is once
  EXPECT_FALSE(first->ActiveInHierarchy());
  EXPECT_EQ(pool.IdleCount(), 1u);

  SceneObject* again = pool.Take(BurstTemplate, {4, 5, 6});
  EXPECT_EQ(again, first);
  EXPECT_EQ(g_built, 1);
  EXPECT_TRUE(again->ActiveInHierarchy());
  EXPECT_EQ(again->Position(), glm::vec3(4, 5, 6));
  EXPECT_EQ(again->GetComponent<Burst>()->enables, 2);
  EXPECT_EQ(again->GetComponent<Burst>()->creates, 1);
  // A second one while the first is out is a new copy.
  SceneObject* second = pool.Take(BurstTemplate, {});
  EXPECT_NE(second, first);
  EXPECT_EQ(pool.Size(), 2u);
}

TEST_F(ObjectPoolTest, ReservedCopiesWaitIdleAndAreBuiltOnce) {
  ObjectPool& pool = scene.Pool("Bursts");
  pool.Reserve(BurstTemplate, 3);
  EXPECT_EQ(g_built, 3);
  EXPECT_EQ(pool.IdleCount(), 3u);
  pool.Reserve(BurstTemplate, 2);
  pool.Reserve(BurstTemplate, 3);
  EXPECT_EQ(g_built, 3) << "a pool that holds enough builds none";
  std::vector<SceneObject*> out;
  for (int i = 0; i < 3; ++i) {
    out.push_back(pool.Take(BurstTemplate, {}));
    // A reserved copy starts its life when it is taken, as a fresh copy would.
    EXPECT_EQ(out.back()->GetComponent<Burst>()->creates, 1);
    EXPECT_EQ(out.back()->GetComponent<Burst>()->enables, 1);
  }
  EXPECT_EQ(g_built, 3);
  for (SceneObject* o : out) EXPECT_TRUE(o->ActiveInHierarchy());
  scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(scene.ObjectCount(), 7u) << "three copies of a root and its child, and the pool's holder";
}

TEST_F(ObjectPoolTest, ACopyDestroyedElsewhereLeavesThePoolAndAnUnpooledObjectIsDestroyed) {
  ObjectPool& pool = scene.Pool("Bursts");
  pool.Reserve(BurstTemplate, 1);
  SceneObject* copy = pool.Take(BurstTemplate, {});
  ObjectPool::Release(*copy);
  scene.Destroy(copy);
  scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(pool.Size(), 0u);
  SceneObject* fresh = pool.Take(BurstTemplate, {});
  EXPECT_EQ(g_built, 2);
  EXPECT_TRUE(fresh->ActiveInHierarchy());

  Handle<SceneObject> loose(scene.CreateObject("Loose"));
  ObjectPool::Release(*loose);
  EXPECT_FALSE(loose);
}

TEST_F(ObjectPoolTest, RoutinesStartedAsOthersEndRunToTheirEnd) {
  auto* counter = scene.CreateObject("Counter")->AddComponent<Counter>();
  // Waves that overlap: each frame ends some routines and starts others of the same size,
  // which take the frames the ended ones gave back.
  for (int frame = 0; frame < 40; ++frame) {
    for (int k = 0; k < 5; ++k) counter->StartRoutine(counter->Count(1 + (frame + k) % 7, frame * 10 + k));
    scene.Tick(1.0f / 60.0f);
  }
  for (int i = 0; i < 10; ++i) scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(counter->finished, 200);
  EXPECT_EQ(scene.Routines().CountFor(counter), 0);
}
