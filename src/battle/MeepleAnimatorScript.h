// Drives one figure's animation controller: a random idle pose at creation, running and idling,
// turning to face a point, a random dance, and the death fly-off that fades the figure out and
// removes it from the scene. Meeples and enemies call it; nothing else does.
#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Component.h"

class Animator;

class MeepleAnimatorScript : public Component {
 public:
  // The longest time the death fly-off moves the figure; the death routine counts it down.
  float fadeDuration = 1.0f;

  void OnCreate() override;

  void PlayAnimation(bool run);
  void PlayAnimation(const std::string& animationName);
  // A state name written in quotes would otherwise pick the bool overload.
  void PlayAnimation(const char* animationName) { PlayAnimation(std::string(animationName)); }
  void PlayDanceAnimation();
  void PlayDeathAnimation();
  void TurnTo(const glm::vec3& lookPosition);
  // The death routine: flies the figure off, fades it and destroys its scene object.
  Routine DestroyMe();
  // Before a clash: has the routine frame allocator keep `count` frames of the death routine's
  // size free, so that the memory waits for the figures that die in it (see RoutineFrames.cpp).
  void ReadyDeathRoutines(std::size_t count);

 private:
  Animator* _myAnimator = nullptr;
};
