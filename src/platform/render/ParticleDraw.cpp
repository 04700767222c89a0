// The burst shapes: confetti (tumbling paper flakes under drag and gravity), puff (soft balls
// that swell and fade, for a figure's death), spark (quick bright streaks) and ring (soft balls
// thrown out flat and evenly around, a shock wave that widens and slows).
#include "platform/render/ParticleDraw.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ParticleSystem.h"

namespace {
// A hash from the seed, the particle and a channel to [0, 1).
float Hash(unsigned seed, int particle, int channel) {
  std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(particle) * 0x85EBCA77u ^
                    static_cast<std::uint32_t>(channel) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// Travel under linear drag k with gravity g after t seconds, from speed v0.
glm::vec3 Travel(const glm::vec3& v0, float g, float k, float t) {
  const float e = (1.0f - std::exp(-k * t)) / k;
  return v0 * e + glm::vec3(0.0f, -g, 0.0f) * ((t - e) / k);
}

glm::vec3 Direction(unsigned seed, int i, float minUp, float maxUp) {
  const float around = glm::two_pi<float>() * Hash(seed, i, 0);
  const float up = glm::mix(minUp, maxUp, Hash(seed, i, 1));
  const float flat = std::sqrt(std::max(0.0f, 1.0f - up * up));
  return {std::cos(around) * flat, up, std::sin(around) * flat};
}

glm::mat4 Billboard(const glm::vec3& p, const glm::vec3& right, const glm::vec3& up, const glm::vec3& forward,
                    glm::vec2 size) {
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(right * size.x, 0);
  m[1] = glm::vec4(up * size.y, 0);
  m[2] = glm::vec4(forward, 0);
  m[3] = glm::vec4(p, 1);
  return m;
}
}  // namespace

const std::vector<glm::vec3>& ConfettiPalette() {
  static const std::vector<glm::vec3> palette = {{1.00f, 0.27f, 0.36f}, {1.00f, 0.78f, 0.10f}, {0.22f, 0.75f, 1.00f},
                                                 {0.45f, 0.90f, 0.35f}, {0.75f, 0.40f, 1.00f}, {1.00f, 0.55f, 0.15f},
                                                 {1.00f, 0.50f, 0.80f}};
  return palette;
}

void EmitParticles(const ParticleSystem& ps, const glm::vec3& origin, float age, const CameraBasis& cam,
                   std::vector<DrawInstance>& out) {
  if (age < 0.0f || age > ps.lifetime || ps.count <= 0) return;
  const float life = std::max(ps.lifetime, 1e-3f);
  const int count = std::min(ps.count, 512);
  const glm::vec3 start{ps.startColor.r, ps.startColor.g, ps.startColor.b};
  const bool puff = ps.shape == "puff", spark = ps.shape == "spark", ring = ps.shape == "ring";
  for (int i = 0; i < count; ++i) {
    // Particles leave over the first tenth of the burst, so it blooms rather than pops; a ring
    // leaves all at once, so it reads as one circle and not as a spray.
    const float t = ring ? age : age - 0.1f * life * Hash(ps.seed, i, 2);
    if (t < 0.0f) continue;
    const float left = 1.0f - t / life;
    if (left <= 0.0f) continue;
    DrawInstance d;
    if (ring) {
      const float around = glm::two_pi<float>() * (static_cast<float>(i) + 0.3f * Hash(ps.seed, i, 0)) / count;
      const glm::vec3 v = glm::vec3(std::cos(around), 0.0f, std::sin(around)) * ps.speed;
      const glm::vec3 p = origin + Travel(v, 0.0f, 4.0f, t);
      const float size = ps.size * (0.6f + 0.8f * (1.0f - left));
      d.model = Billboard(p, cam.right, cam.up, -cam.forward, {size, size});
      d.color = glm::vec4(glm::mix(start, glm::vec3(1.0f), 0.3f), ps.startColor.a * std::min(1.0f, left * 2.0f));
      d.params = {EFFECT_PUFF, 1.0f, 0, 0};
    } else if (puff) {
      const glm::vec3 v = Direction(ps.seed, i, -0.2f, 1.0f) * ps.speed * (0.35f + 0.4f * Hash(ps.seed, i, 3));
      const glm::vec3 p = origin + Travel(v, -0.6f, 3.5f, t);
      const float size = ps.size * (1.2f + 2.4f * (1.0f - left * left)) * (0.7f + 0.6f * Hash(ps.seed, i, 4));
      d.model = Billboard(p, cam.right, cam.up, -cam.forward, {size, size});
      const glm::vec3 c = glm::mix(start, glm::vec3(1.0f), 0.25f * Hash(ps.seed, i, 5));
      d.color = glm::vec4(c, ps.startColor.a * std::min(1.0f, left * 1.6f) * 0.85f);
      d.params = {EFFECT_PUFF, 1.0f, 0, 0};
    } else if (spark) {
      const glm::vec3 v = Direction(ps.seed, i, -0.1f, 1.0f) * ps.speed * (0.8f + 0.6f * Hash(ps.seed, i, 3));
      const glm::vec3 p = origin + Travel(v, ps.gravity, 1.2f, t);
      // A streak along its own motion, as the eye smears a fast spark.
      const glm::vec3 vel = v * std::exp(-1.2f * t) - glm::vec3(0, ps.gravity * t, 0);
      glm::vec3 along = vel - cam.forward * glm::dot(vel, cam.forward);
      along = glm::length(along) > 1e-4f ? glm::normalize(along) : cam.right;
      const glm::vec3 across = glm::cross(-cam.forward, along);
      const float len = ps.size * (1.0f + 0.25f * glm::length(vel));
      d.model = Billboard(p, along, across, -cam.forward, {len, ps.size * 0.35f});
      d.color = glm::vec4(glm::mix(start, glm::vec3(1.0f), 0.35f), ps.startColor.a * left);
      d.params = {EFFECT_SPARK, 1.0f, 0, 0};
    } else {
      const glm::vec3 v = Direction(ps.seed, i, 0.55f, 0.98f) * ps.speed * (0.55f + 0.5f * Hash(ps.seed, i, 3));
      const glm::vec3 p = origin + Travel(v, ps.gravity * 0.35f, 1.6f, t);
      const glm::vec3 axis = glm::normalize(Direction(ps.seed, i, -1.0f, 1.0f) + glm::vec3(0.001f));
      const float spin = (4.0f + 8.0f * Hash(ps.seed, i, 6)) * t + 6.2831853f * Hash(ps.seed, i, 7);
      const float s = ps.size * (0.75f + 0.5f * Hash(ps.seed, i, 8));
      d.model = glm::translate(glm::mat4(1.0f), p) * glm::rotate(glm::mat4(1.0f), spin, axis) *
                glm::scale(glm::mat4(1.0f), {s, s * 0.6f, 1.0f});
      glm::vec3 c = start;
      if (ps.multiColor) {
        const auto& palette = ConfettiPalette();
        c = palette[static_cast<std::size_t>(Hash(ps.seed, i, 9) * palette.size()) % palette.size()];
      }
      d.color = glm::vec4(c, ps.startColor.a * std::min(1.0f, left * 4.0f));
      d.params = {EFFECT_CONFETTI, 0.0f, 0, 0};
    }
    out.push_back(d);
  }
}
