// The pop-up's timed end.
#include "ui/PopNumber.h"

#include "platform/scene/Scene.h"

// Both the delayed call and an early disable end in DestroyMe; disabling cancels the timer first.
void PopNumber::OnFirstFrame() {
  Invoke("DestroyMe", [this] { DestroyMe(); }, LIFETIME);
}

void PopNumber::OnDisable() {
  CancelInvoke();
  DestroyMe();
}

void PopNumber::DestroyMe() { GetScene().Destroy(gameObject); }
