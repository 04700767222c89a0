// Procedural poses of the animation states. A figure is one solid piece, so a pose is an offset
// of the whole body about its feet: a hop, a lean, a turn, squash and stretch. The renderer
// applies it to the draw matrix only (of a figure's "Body" child, the bar's handle, an arrow);
// the scene transform, and with it physics and every position the game reads, never changes.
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

class FigurePoses {
 public:
  // The pose of state `state` after `seconds` in it. Knows the figures' "Idle1".."Idle3", "Run",
  // "Dance1".."Dance3" and "Death", the bar's "BarHandleAnimationOpen" (it lifts) and "Empty",
  // and the arrows' "ArrowAnimationEntry" and "ArrowAnimationExit" (they bob); any other name
  // is the rest pose. Every pose starts from the rest pose, so a switch of state never jumps.
  static PoseOffset Evaluate(std::string_view state, float seconds);

  // Height of a figure, which the poses scale their hops to.
  static constexpr float FIGURE_HEIGHT = 0.8f;
};
