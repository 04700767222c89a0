// Death material and particles for a figure killed in the clash.
#include "battle/BattleDeath.h"

#include "platform/Assert.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Scene.h"
#include "ui/SetPatricleColor.h"

MeshRenderer* FigureRenderer(const SceneObject& figure) { return figure.GetComponentInChildren<MeshRenderer>(true); }

void ShowBattleDeath(SceneObject& figure, const Material& deathMaterial, const Color& color,
                     const ObjectTemplate& deathParticles, std::string_view poolKey) {
  MeshRenderer* renderer = FigureRenderer(figure);
  if (renderer) {
    renderer->material = deathMaterial;
    renderer->material.color = color;
  }
  MM_ASSERT(deathParticles && "a figure needs its deathParticles template: the figure templates set it (FigureTemplates.cpp)");
  SceneObject* effect = figure.GetScene().Pool(poolKey).Take(deathParticles, figure.Position() + glm::vec3(0, 1, 0));
  if (auto* colouring = effect->GetComponent<SetPatricleColor>()) colouring->SetColor(renderer ? renderer->material.color : color);
}

void ReserveBattleDeaths(Scene& scene, std::string_view poolKey, const ObjectTemplate& deathParticles,
                         std::size_t count) {
  scene.Pool(poolKey).Reserve(deathParticles, count);
  // Each burst schedules its end when it is taken; twice that, for the calls that the figures
  // added during play schedule too.
  scene.Routines().ReserveMore(0, 2 * count);
}
