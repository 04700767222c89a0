// Object templates of the figures and the short-lived effects: the meeple and the enemy figure,
// the death particles, the tube's confetti burst and its pop number label, and the animation
// controllers of figures, arrows and the bar.
//
// Meshes are drawn unit sized with their origin at the centre of their base (a figure's feet);
// an object's scale gives its size in scene units.
#pragma once
#include <memory>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"

// Running and gathering speeds of the figures, in scene units per second.
struct FigureSpeeds {
  static constexpr float TUBES = 8.0f;      // out to the pop point, into a tube
  static constexpr float PEDASTLE = 10.0f;  // to the gathering area, the charge
  static constexpr float ENEMY = 10.0f;     // the enemies' charge
};

ObjectTemplate MeepleTemplate();
ObjectTemplate EnemyMeepleTemplate();
ObjectTemplate DeathParticlesTemplate();
// Built inactive, like the reference objects in the tube; the tube activates each copy.
ObjectTemplate ConfettiTemplate();
ObjectTemplate PopNumberTemplate();

// Idle1-3, Run, Dance1-3 and Death, with "Run" and "IdleIndex" driving run and idle.
std::shared_ptr<const AnimatorController> FigureController();
// ArrowAnimationEntry or ArrowAnimationExit: the arrow's bob.
std::shared_ptr<const AnimatorController> ArrowController(bool exitArrow);
// Empty and BarHandleAnimationOpen.
std::shared_ptr<const AnimatorController> BarController();
