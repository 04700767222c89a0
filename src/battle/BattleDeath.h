// The look of a figure killed in the clash, shared by meeples and enemies: the death material in
// the side's colour on the figure's renderer, and the death particles one unit above it, coloured
// like the figure.
#pragma once
#include "platform/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"

class MeshRenderer;

// The renderer that figures colour and fade: the first one on the figure or below it.
MeshRenderer* FigureRenderer(const SceneObject& figure);

void ShowBattleDeath(SceneObject& figure, const Material& deathMaterial, const Color& color,
                     const ObjectTemplate& deathParticles);
