// Signed distance building blocks (negative inside) for the models made in code: 2D outlines,
// their smooth unions, and the rounded extrusion that turns an outline into a solid piece.
#pragma once
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace sdf {

inline float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

// A segment from a to b whose radius goes from ra to rb.
inline float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float ra, float rb) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - (ra + (rb - ra) * h);
}

// An isosceles trapezoid centred on the origin: half width r1 at y = -he, r2 at y = +he.
inline float Trapezoid(glm::vec2 p, float r1, float r2, float he) {
  const glm::vec2 k1{r2, he}, k2{r2 - r1, 2.0f * he};
  p.x = std::abs(p.x);
  const glm::vec2 ca{p.x - std::min(p.x, p.y < 0.0f ? r1 : r2), std::abs(p.y) - he};
  const glm::vec2 cb = p - k1 + k2 * std::clamp(glm::dot(k1 - p, k2) / glm::dot(k2, k2), 0.0f, 1.0f);
  const float s = (cb.x < 0.0f && ca.y < 0.0f) ? -1.0f : 1.0f;
  return s * std::sqrt(std::min(glm::dot(ca, ca), glm::dot(cb, cb)));
}

// A rectangle of half size `half` with corners rounded by r.
inline float RoundRect(glm::vec2 p, glm::vec2 half, float r) {
  const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
  return std::min(std::max(q.x, q.y), 0.0f) + glm::length(glm::max(q, glm::vec2(0.0f))) - r;
}

inline float Box(glm::vec3 p, glm::vec3 half, float r) {
  const glm::vec3 q = glm::abs(p) - half + glm::vec3(r);
  return std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f) + glm::length(glm::max(q, glm::vec3(0.0f))) - r;
}

// Smooth union and difference with blend width k.
inline float SmoothUnion(float a, float b, float k) {
  const float h = std::max(k - std::abs(a - b), 0.0f) / k;
  return std::min(a, b) - h * h * k * 0.25f;
}
inline float SmoothSubtract(float a, float b, float k) { return -SmoothUnion(-a, b, k); }

// The outline `d2` (distance in the x-y plane) pushed out to a slab of half depth `halfDepth` in
// z, with every edge rounded by r; the outline itself stays where it is.
inline float RoundedExtrusion(float d2, float z, float halfDepth, float r) {
  const glm::vec2 w{d2 + r, std::abs(z) - halfDepth + r};
  return std::min(std::max(w.x, w.y), 0.0f) + glm::length(glm::max(w, glm::vec2(0.0f))) - r;
}

}  // namespace sdf
