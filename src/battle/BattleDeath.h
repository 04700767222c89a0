// The look of a figure killed in the clash, shared by meeples and enemies: the death material in
// the side's colour on the figure's renderer, and the death particles one unit above it, coloured
// like the figure. The particles come from the scene's pool under `poolKey`, which the level
// build fills (ReserveBattleDeaths) so that a clash builds no effects while it is fought.
#pragma once
#include <cstddef>
#include <string_view>

#include "platform/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"

class MeshRenderer;
class Scene;

// The renderer that figures colour and fade: the first one on the figure or below it.
MeshRenderer* FigureRenderer(const SceneObject& figure);

// The pools of the two sides' death particles.
inline constexpr std::string_view MEEPLE_DEATH_POOL = "MeepleDeath";
inline constexpr std::string_view ENEMY_DEATH_POOL = "EnemyDeath";

void ShowBattleDeath(SceneObject& figure, const Material& deathMaterial, const Color& color,
                     const ObjectTemplate& deathParticles, std::string_view poolKey);
// Readies `count` copies of a side's death particles. Every kill in the clash takes one meeple
// and one enemy, so each side's pool needs no more copies than the level has enemies.
void ReserveBattleDeaths(Scene& scene, std::string_view poolKey, const ObjectTemplate& deathParticles,
                         std::size_t count);
