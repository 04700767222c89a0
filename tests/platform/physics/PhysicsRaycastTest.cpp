// Ray casts: the box a ray meets first, at the distance a slab test of every box in its own space
// gives, whatever the boxes' parents, turns and scales; boxes passed near, squashed flat or
// shrunk almost away included.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

namespace {
// Every box tested in its own space, the nearest kept.
BoxCollider* NearestByEveryBox(const std::vector<BoxCollider*>& boxes, const Ray& ray, float& distance) {
  const glm::vec3 dir = glm::normalize(ray.direction);
  BoxCollider* nearest = nullptr;
  distance = std::numeric_limits<float>::max();
  for (BoxCollider* box : boxes) {
    if (!box->IsActiveAndEnabled()) continue;
    const glm::mat4 toLocal = glm::inverse(box->gameObject->LocalToWorld());
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(dir, 0.0f));
    const glm::vec3 lo = box->center - box->size * 0.5f, hi = box->center + box->size * 0.5f;
    float tmin = 0.0f, tmax = std::numeric_limits<float>::max();
    bool missed = false;
    for (int a = 0; a < 3 && !missed; ++a) {
      if (std::abs(d[a]) < 1e-12f) {
        missed = o[a] < lo[a] || o[a] > hi[a];
        continue;
      }
      float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
      if (t1 > t2) std::swap(t1, t2);
      tmin = std::max(tmin, t1);
      tmax = std::min(tmax, t2);
      missed = tmin > tmax;
    }
    if (!missed && tmin < distance) {
      distance = tmin;
      nearest = box;
    }
  }
  return nearest;
}
}  // namespace

TEST(PhysicsRaycastTest, FindsTheBoxAndDistanceATestOfEveryBoxFinds) {
  std::mt19937 rng(77);
  std::uniform_real_distribution<float> pos(-6.0f, 6.0f), unit(0.0f, 1.0f), angle(-3.2f, 3.2f);
  const auto randomTurn = [&] { return glm::angleAxis(angle(rng), glm::normalize(glm::vec3(unit(rng), 1, unit(rng)))); };
  Scene scene;
  std::vector<SceneObject*> parents;
  for (int p = 0; p < 4; ++p) {
    SceneObject* parent = scene.CreateObject("Parent");
    parent->localPosition = {pos(rng), pos(rng) * 0.3f, pos(rng)};
    parent->localRotation = randomTurn();
    parent->localScale = glm::vec3(0.5f + unit(rng) * 2.0f);
    parents.push_back(parent);
  }
  // A grandchild chain, so that a parent's own parent counts too.
  parents[3]->SetParent(parents[2], false);
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 150; ++i) {
    SceneObject* o = scene.CreateObject("Box");
    o->localPosition = {pos(rng), pos(rng) * 0.3f, pos(rng)};
    o->localRotation = randomTurn();
    o->localScale = {0.3f + unit(rng), 0.3f + unit(rng), 0.3f + unit(rng)};
    if (i % 17 == 0) o->localScale.y = 1e-4f;  // squashed nearly flat
    if (i % 23 == 0) o->localScale = glm::vec3(1e-5f);  // shrunk almost away
    if (i % 3 != 0) o->SetParent(parents[static_cast<std::size_t>(i) % parents.size()], false);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {0.2f + unit(rng), 0.2f + unit(rng), 0.2f + unit(rng)};
    box->center = {unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f};
    if (i % 11 == 0) box->SetEnabled(false);
    boxes.push_back(box);
  }
  scene.Start();

  int hits = 0;
  for (int r = 0; r < 2000; ++r) {
    Ray ray;
    ray.origin = {pos(rng) * 2.0f, 8.0f + unit(rng) * 4.0f, pos(rng) * 2.0f};
    // Aimed at a point in, on or just outside a box (its corners and edges above all), or anywhere.
    const BoxCollider* target = boxes[static_cast<std::size_t>(r) % boxes.size()];
    const glm::vec3 spread(2.0f * unit(rng) - 1.0f, 2.0f * unit(rng) - 1.0f, 2.0f * unit(rng) - 1.0f);
    const glm::vec3 local = target->center + target->size * 0.5f * glm::clamp(spread * 1.6f, -1.1f, 1.1f);
    const glm::vec3 aim = r % 4 == 3 ? glm::vec3(pos(rng), pos(rng), pos(rng))
                                     : glm::vec3(target->gameObject->LocalToWorld() * glm::vec4(local, 1.0f));
    ray.direction = aim - ray.origin;
    float expected = 0;
    BoxCollider* nearest = NearestByEveryBox(boxes, ray, expected);
    RaycastHit hit;
    const bool found = scene.GetPhysics().Raycast(ray, hit);
    ASSERT_EQ(found, nearest != nullptr) << "ray " << r;
    if (!found) continue;
    ++hits;
    EXPECT_EQ(hit.collider, nearest) << "ray " << r;
    EXPECT_EQ(hit.distance, expected) << "ray " << r;
  }
  EXPECT_GT(hits, 1000);  // the rays do meet boxes: the comparison is not of misses only
}
