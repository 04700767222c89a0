// Particle bursts drawn analytically: each particle's place, turn, size and colour follow from
// the burst's age and seed alone, so nothing per particle is stored or stepped.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/RenderList.h"

class ParticleSystem;

struct CameraBasis {
  glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
};

// Appends one effect instance (model "quad") per living particle of the burst at `origin`.
void EmitParticles(const ParticleSystem& system, const glm::vec3& origin, float age, const CameraBasis& camera,
                   std::vector<DrawInstance>& out);

// The bright, cheerful colours multi-coloured confetti picks from.
const std::vector<glm::vec3>& ConfettiPalette();
