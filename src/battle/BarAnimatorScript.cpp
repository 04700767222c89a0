// The bar's two states, switched by the finish and by a level load.
#include "battle/BarAnimatorScript.h"

#include "core/EventsManagerExtension.h"
#include "platform/anim/Animator.h"
#include "platform/scene/SceneObject.h"

void BarAnimatorScript::Finish() {
  if (auto* animator = GetComponent<Animator>()) animator->Play("BarHandleAnimationOpen");
}

void BarAnimatorScript::Reset() {
  if (auto* animator = GetComponent<Animator>()) animator->Play("Empty");
}

void BarAnimatorScript::RegisterToEvents() {
  EventsManagerExtension::FinishEvent.Subscribe(this, &BarAnimatorScript::Finish);
  EventsManager::LevelLoadedEvent.Subscribe(this, &BarAnimatorScript::Reset);
}

void BarAnimatorScript::UnregisterFromEvents() {
  EventsManagerExtension::FinishEvent.Unsubscribe(this, &BarAnimatorScript::Finish);
  EventsManager::LevelLoadedEvent.Unsubscribe(this, &BarAnimatorScript::Reset);
}
