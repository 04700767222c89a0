// The delayed removal.
#include "ui/DestroyAfterSeconds.h"

#include "platform/scene/Scene.h"

// Reads the delay once, at creation; later changes to seconds have no effect.
void DestroyAfterSeconds::OnCreate() {
  Invoke("Destroy", [this] { GetScene().Destroy(gameObject); }, static_cast<float>(seconds));
}
