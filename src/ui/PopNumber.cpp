// Pop-up label lifetime.
#include "ui/PopNumber.h"

#include "platform/scene/Scene.h"

void PopNumber::OnFirstFrame() {
  Invoke("DestroyMe", [this] { DestroyMe(); }, 0.5f);
}

void PopNumber::OnDisable() {
  CancelInvoke();
  DestroyMe();
}

void PopNumber::DestroyMe() { GetScene().Destroy(gameObject); }
