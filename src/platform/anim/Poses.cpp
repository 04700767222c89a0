// The pose offset's matrix, and the one pose function the game installs.
#include "platform/anim/Poses.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {
// Content for the whole run, as the models are: process resets leave it in place.
Poses::Function installed = nullptr;
}  // namespace

glm::mat4 PoseOffset::Matrix() const {
  return glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

bool PoseOffset::IsIdentity() const {
  return translation == glm::vec3(0.0f) && rotation == glm::quat(1, 0, 0, 0) && scale == glm::vec3(1.0f);
}

void Poses::Use(Function poses) { installed = poses; }

PoseOffset Poses::Evaluate(std::string_view state, float seconds) {
  return installed ? installed(state, seconds) : PoseOffset{};
}
