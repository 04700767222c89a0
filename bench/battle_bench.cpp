// Cost of one physics step of the final clash: 300 meeples gathered on their spiral against 300
// enemies packed round the enemy spawn point, every enemy box a trigger.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

namespace {
struct ContactCounter : Component {
  static inline long long contacts = 0;
  void OnTriggerContact(BoxCollider&) override { ++contacts; }
};

constexpr int MEEPLE_LAYER = 8, ENEMY_LAYER = 9;

SceneObject* Figure(Scene& scene, const char* name, glm::vec3 position, bool trigger, int layer) {
  SceneObject* o = scene.CreateObject(name);
  o->localPosition = position;
  auto* box = o->AddComponent<BoxCollider>();
  box->center = {0.0f, 0.4f, 0.0f};
  box->size = {0.45f, 0.8f, 0.45f};
  box->isTrigger = trigger;
  box->layer = layer;
  o->AddComponent<ContactCounter>();
  return o;
}

// The crowds as the game leaves them at the finish: the gathering spiral round the origin and
// the enemies within one unit of their spawn point.
void BuildClash(Scene& scene, int perSide, bool crowdsIgnoreThemselves) {
  if (crowdsIgnoreThemselves) {
    scene.GetPhysics().IgnoreLayerCollision(MEEPLE_LAYER, MEEPLE_LAYER);
    scene.GetPhysics().IgnoreLayerCollision(ENEMY_LAYER, ENEMY_LAYER);
  }
  Random::Seed(7);
  float stage = 1.0f;
  for (int i = 0; i < perSide; ++i) {
    if (i % 50 == 0) stage += 0.2f;
    const float a = static_cast<float>(i);
    Figure(scene, "Meeple", {std::sin(a) * stage, 0.0f, std::cos(a) * stage}, false, MEEPLE_LAYER);
  }
  for (int i = 0; i < perSide; ++i) {
    const float dx = Random::Range(-1.0f, 1.0f), dz = Random::Range(-1.0f, 1.0f);
    Figure(scene, "Enemy", {dx, 0.0f, 9.0f + dz}, true, ENEMY_LAYER);
  }
  scene.Start();
}

void BM_ClashPhysicsStep(benchmark::State& state) {
  Scene scene;
  BuildClash(scene, static_cast<int>(state.range(0)), state.range(1) != 0);
  scene.RunPhysicsStep();  // the overlaps that exist at the finish begin here
  for (auto _ : state) scene.RunPhysicsStep();
  state.counters["colliders"] = static_cast<double>(scene.GetPhysics().ColliderCount());
}
// Second argument: 1 when each crowd's layer ignores itself, as the game's figures do; 0 shows
// what the enemies' trigger boxes cost when they also touch one another.
BENCHMARK(BM_ClashPhysicsStep)->Args({300, 1})->Args({300, 0})->Unit(benchmark::kMicrosecond);
}  // namespace
