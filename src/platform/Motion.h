// Position equality and the straight "move towards" step every mover in the game uses.
#pragma once
#include <glm/glm.hpp>

// Equal when the summed squared coordinate differences are below 1e-10.
inline bool PositionEquals(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

// Advances at most maxStep towards target and lands on it exactly when within reach.
inline glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxStep) {
  const glm::vec3 d = target - current;
  const float distSq = glm::dot(d, d);
  if (distSq == 0.0f || (maxStep >= 0.0f && distSq <= maxStep * maxStep)) return target;
  return current + d / glm::sqrt(distSq) * maxStep;
}

inline glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxStep) {
  const glm::vec2 d = target - current;
  const float distSq = glm::dot(d, d);
  if (distSq == 0.0f || (maxStep >= 0.0f && distSq <= maxStep * maxStep)) return target;
  return current + d / glm::sqrt(distSq) * maxStep;
}
