// Figure animation: idle, run, dance and the death fly-off.
#include "battle/MeepleAnimatorScript.h"

#include <cmath>

#include "platform/Assert.h"
#include "platform/Motion.h"
#include "platform/Random.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"

namespace {
// Strings, not character pointers: a pointer would pick PlayAnimation(bool).
const std::string IDLE_STATES[] = {"Idle1", "Idle2", "Idle3"};
const std::string DANCE_STATES[] = {"Dance1", "Dance2", "Dance3"};

// The first skinned renderer on the figure or below it, active objects only; searched without a
// list, since a clash asks for hundreds.
MeshRenderer* SkinnedRenderer(const SceneObject& figure) {
  if (figure.IsDestroyed() || !figure.ActiveSelf()) return nullptr;
  for (const auto& c : figure.Components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && r->IsAlive() && r->skinned) return r;
  for (const SceneObject* child : figure.Children())
    if (MeshRenderer* r = SkinnedRenderer(*child)) return r;
  return nullptr;
}
}  // namespace

void MeepleAnimatorScript::OnCreate() {
  _myAnimator = GetComponent<Animator>();
  MM_ASSERT(_myAnimator && "MeepleAnimatorScript needs an Animator on the figure: BuildFigure adds it (FigureTemplates.cpp)");
  // Whole numbers from 1 to 3, both ends included.
  PlayAnimation(IDLE_STATES[Random::Range(1, 4) - 1]);
}

void MeepleAnimatorScript::PlayAnimation(bool run) {
  _myAnimator->SetBool("Run", run);
  if (!run) _myAnimator->SetInteger("IdleIndex", Random::Range(1, 4));
}

void MeepleAnimatorScript::PlayAnimation(const std::string& animationName) {
  _myAnimator->StopPlayback();
  _myAnimator->Play(animationName);
}

void MeepleAnimatorScript::PlayDanceAnimation() {
  // A dying figure does not dance.
  if (_myAnimator->CurrentClip(0) == "Death") return;
  _myAnimator->Play(DANCE_STATES[Random::Range(1, 4) - 1]);
}

void MeepleAnimatorScript::PlayDeathAnimation() { StartRoutine(DestroyMe()); }

void MeepleAnimatorScript::TurnTo(const glm::vec3& lookPosition) { gameObject->LookAt(lookPosition, {0, 1, 0}); }

void MeepleAnimatorScript::ReadyDeathRoutines(std::size_t count) {
  // Twice that in entries: the figures' charge routines run beside the fly-offs.
  GetScene().Routines().ReserveMore(2 * count, 0);
  // One fly-off made and never started (a routine's body first runs when the scheduler takes
  // it) tells the size of its frame; the frame allocator keeps that many of that size free.
  { const Routine probe = DestroyMe(); }
  Routine::ReserveFrames(Routine::LastFrameSize(), count);
}

Routine MeepleAnimatorScript::DestroyMe() {
  SceneObject* figure = gameObject;
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
  _myAnimator->Play("Death");

  const glm::vec3 flyTo = figure->Position() + glm::vec3(static_cast<float>(Random::Range(-5, 5)),
                                                         static_cast<float>(Random::Range(3, 5)),
                                                         static_cast<float>(Random::Range(-4, 4)));
  const glm::vec3 tumble(static_cast<float>(Random::Range(-360, 360)), static_cast<float>(Random::Range(-360, 360)),
                         static_cast<float>(Random::Range(-360, 360)));
  const glm::quat tumbled = SceneObject::EulerRotation(tumble);
  MeshRenderer* renderer = figure->GetComponentInChildren<MeshRenderer>();
  Color fade = renderer ? renderer->material.color : Color::White();

  while (fadeDuration > 0) {
    figure->SetPosition(MoveTowards(figure->Position(), flyTo, 10.0f * Time::DeltaTime()));
    figure->SetRotation(tumbled);
    if (fade.a >= 0.01f) {
      if (renderer) renderer->material.color = fade;
    } else {
      fade.a = 0;
      if (renderer) renderer->material.color = fade;
      if (auto* skinned = SkinnedRenderer(*figure)) skinned->castShadows = false;
      fadeDuration = 0;
    }
    // The alpha is the height still to climb, so the figure fades over its last unit of flight.
    fade.a = std::abs(flyTo.y - figure->Position().y);
    fadeDuration -= Time::DeltaTime();
    co_await NextFrame();
  }
  while (fade.a > 0) {
    fade.a -= 5.0f * Time::DeltaTime();
    co_await NextFrame();
  }
  GetScene().Destroy(figure);
}
