// Procedural poses by animation state. A figure is one solid piece, so a pose is an offset of
// the whole body about its feet: a hop, a lean, a turn, squash and stretch. The renderer applies
// it to the draw matrix only (of an object with an Animator, or a MeshRenderer posed by its
// parent's); the scene transform, and with it physics and every position the game reads, never
// changes. The game installs the function that knows its states at start; without one, every
// state is the rest pose.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

struct PoseOffset {
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};

  // Translation, then rotation, then scale, all about the body's own origin (the feet).
  glm::mat4 Matrix() const;
  bool IsIdentity() const;
};

class Poses {
 public:
  // The pose of state `state` after `seconds` in it.
  using Function = PoseOffset (*)(std::string_view state, float seconds);

  // The game's poses, for the whole run (null: the rest pose everywhere).
  static void Use(Function poses);
  static PoseOffset Evaluate(std::string_view state, float seconds);
};
