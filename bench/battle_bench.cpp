// Cost of one physics step of the final clash, 300 meeples against 300 enemies, every enemy box
// a trigger as it is from the finish on:
//   AtTheFinish     the real figures as the finish finds them: meeples on the gathering spiral
//                   round the origin, enemies within a unit of their spawn point
//   Mixed           the two crowds run into each other: every box in one 4 x 4 area, the
//                   overlaps already known (the steady cost of a crowded clash)
//   Churn           the mixed crowd jumps between two layouts, so that every step begins and
//                   ends thousands of contacts, each delivered to a listener
//   MixedNoLayers   Mixed without the crowds' layers ignoring themselves: what the enemies'
//                   trigger boxes would cost if they also touched one another
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/FigureTemplates.h"
#include "content/PhysicsLayers.h"
#include "platform/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

namespace {
constexpr int PER_SIDE = 300;

struct ContactCounter : Component {
  static inline long long contacts = 0;
  void OnTriggerContact(BoxCollider&) override { ++contacts; }
};

// A box the size of a figure's hit box, with a listener.
SceneObject* Box(Scene& scene, glm::vec3 position, bool trigger, int layer) {
  SceneObject* o = scene.CreateObject(trigger ? "Enemy" : "Meeple");
  o->localPosition = position;
  auto* box = o->AddComponent<BoxCollider>();
  box->center = {0.0f, 0.4f, 0.0f};
  box->size = {0.5f, 0.8f, 0.5f};
  box->SetTrigger(trigger);
  box->layer = layer;
  o->AddComponent<ContactCounter>();
  return o;
}

void IgnoreCrowds(Scene& scene) {
  scene.GetPhysics().IgnoreLayerCollision(MEEPLE_LAYER, MEEPLE_LAYER);
  scene.GetPhysics().IgnoreLayerCollision(ENEMY_LAYER, ENEMY_LAYER);
}

glm::vec3 SpiralPlace(int i) {
  const float stage = 1.0f + 0.2f * static_cast<float>(i / 50 + 1);
  const float a = static_cast<float>(i);
  return {std::sin(a) * stage, 0.0f, std::cos(a) * stage};
}

glm::vec3 AreaPlace(float half) { return {Random::Range(-half, half), 0.0f, Random::Range(-half, half)}; }

void BM_AtTheFinish(benchmark::State& state) {
  Random::Seed(7);
  Scene scene;
  IgnoreCrowds(scene);
  scene.Start();
  const ObjectTemplate meeple = MeepleTemplate(), enemy = EnemyMeepleTemplate();
  for (int i = 0; i < PER_SIDE; ++i) {
    SceneObject* m = scene.Instantiate(meeple, nullptr, SpiralPlace(i), {1, 0, 0, 0});
    m->GetComponent<BoxCollider>()->SetEnabled(true);
    SceneObject* e = scene.Instantiate(enemy, nullptr, glm::vec3(0, 0, 8) + AreaPlace(1.0f), {1, 0, 0, 0});
    auto* box = e->GetComponent<BoxCollider>();
    box->SetEnabled(true);
    box->SetTrigger(true);
  }
  scene.RunPhysicsStep();
  for (auto _ : state) scene.RunPhysicsStep();
  state.counters["colliders"] = static_cast<double>(scene.GetPhysics().ColliderCount());
}

// The mixed crowd; `layouts` alternate between steps when there are two.
void RunMixed(benchmark::State& state, bool ignoreCrowds, int layouts) {
  Random::Seed(7);
  Scene scene;
  if (ignoreCrowds) IgnoreCrowds(scene);
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < PER_SIDE; ++i) {
    boxes.push_back(Box(scene, AreaPlace(2.0f), false, MEEPLE_LAYER));
    boxes.push_back(Box(scene, AreaPlace(2.0f), true, ENEMY_LAYER));
  }
  std::vector<std::vector<glm::vec3>> places(static_cast<std::size_t>(layouts));
  for (auto& layout : places)
    for (std::size_t i = 0; i < boxes.size(); ++i) layout.push_back(AreaPlace(2.0f));
  scene.Start();
  scene.RunPhysicsStep();
  ContactCounter::contacts = 0;
  std::size_t step = 0;
  for (auto _ : state) {
    if (layouts > 1) {
      state.PauseTiming();
      const auto& layout = places[step++ % places.size()];
      for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->localPosition = layout[i];
      state.ResumeTiming();
    }
    scene.RunPhysicsStep();
  }
  state.counters["contacts/step"] =
      benchmark::Counter(static_cast<double>(ContactCounter::contacts) / static_cast<double>(state.iterations()));
}

void BM_Mixed(benchmark::State& state) { RunMixed(state, true, 1); }
void BM_Churn(benchmark::State& state) { RunMixed(state, true, 2); }
void BM_MixedNoLayers(benchmark::State& state) { RunMixed(state, false, 1); }

BENCHMARK(BM_AtTheFinish)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Churn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixedNoLayers)->Unit(benchmark::kMicrosecond);
}  // namespace
