// Arrow fades: ten alpha units per second, not clamped, so a fade ends just past 1 or just below 0.
#include "puzzle/ArrowsSynch.h"

#include "core/EventsManager.h"
#include "core/GameConstants.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Time.h"
#include "platform/scene/SceneObject.h"

MeshRenderer* ArrowsSynch::ArrowImage() const { return GetComponent<MeshRenderer>(); }

void ArrowsSynch::OnDisable() {
  UnregisterFromEvents();
  StopAllRoutines();
}

void ArrowsSynch::FadeIn() {
  StopAllRoutines();
  // A routine cannot run on an arrow that is not in the scene. An arrow already past the end of
  // the fade would stop at its first test, so it needs no routine at all.
  const MeshRenderer* image = ArrowImage();
  if (gameObject->ActiveInHierarchy() && image && image->material.color.a <= 1.0f) StartRoutine(FadeInRoutine());
}

void ArrowsSynch::FadeOut() {
  StopAllRoutines();
  const MeshRenderer* image = ArrowImage();
  if (gameObject->ActiveInHierarchy() && image && image->material.color.a >= 0.0f) StartRoutine(FadeOutRoutine());
}

void ArrowsSynch::ResetAnimation() {
  if (auto* animator = GetComponent<Animator>()) {
    animator->StopPlayback();
    animator->Replay();
  }
}

Routine ArrowsSynch::FadeInRoutine() {
  MeshRenderer* image = ArrowImage();
  if (!image) co_return;
  while (image->material.color.a <= 1.0f) {
    image->material.color.a += Time::DeltaTime() * GameConstants::ARROWFADETIME;
    co_await NextFrame();
  }
}

Routine ArrowsSynch::FadeOutRoutine() {
  MeshRenderer* image = ArrowImage();
  if (!image) co_return;
  while (image->material.color.a >= 0.0f) {
    image->material.color.a -= Time::DeltaTime() * GameConstants::ARROWFADETIME;
    co_await NextFrame();
  }
}

void ArrowsSynch::RegisterToEvents() { _subscriptions.Listen(EventsManager::LevelLoadedEvent, this, &ArrowsSynch::ResetAnimation); }
void ArrowsSynch::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
