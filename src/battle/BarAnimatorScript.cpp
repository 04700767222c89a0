// The bar's two states, switched by the finish and by a level load.
#include "battle/BarAnimatorScript.h"

#include "core/EventsManagerExtension.h"
#include "platform/anim/Animator.h"
#include "platform/scene/SceneObject.h"

// The handlers are tied to their events through one subscription list, filled on enable and
// released on disable; each looks up the Animator when it is called, so an object without one
// ignores both events.
void BarAnimatorScript::Finish() {
  if (auto* animator = GetComponent<Animator>()) animator->Play("BarHandleAnimationOpen");
}

void BarAnimatorScript::Reset() {
  if (auto* animator = GetComponent<Animator>()) animator->Play("Empty");
}

void BarAnimatorScript::RegisterToEvents() {
  _subscriptions.Listen(EventsManagerExtension::FinishEvent, this, &BarAnimatorScript::Finish);
  _subscriptions.Listen(EventsManager::LevelLoadedEvent, this, &BarAnimatorScript::Reset);
}

void BarAnimatorScript::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
