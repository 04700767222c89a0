// Fitting a tube's body, pop point and hit box to the pads in use.
#include "content/TubeBodyFit.h"

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "puzzle/Tube.h"

// Runs every frame but refits only when the clamped pad count changes, keeping the back end fixed
// while the front moves.
void TubeBodyFit::Fit() {
  Tube* tube = GetComponent<Tube>();
  if (!tube || maxPads <= 0) return;
  const int perColor = tube->MeeplesPerColor();
  // A count not yet set falls back to maxPads; with maxPads 8, 3 stays 3 and 10 becomes 8.
  const int pads = perColor > 0 ? std::min(perColor, maxPads) : maxPads;
  if (pads == _fitted) return;
  _fitted = pads;
  const float front = FrontZ(pads);
  if (SceneObject* body = gameObject->FindChild("TubeBody")) {
    // Centre and length change together, so the back stays at backZ.
    body->localPosition.z = 0.5f * (front + backZ);
    body->localScale.z = backZ - front;
  }
  const float popZ = front - popGap;
  if (tube->popPoint) tube->popPoint->localPosition.z = popZ;
  if (auto* box = GetComponent<BoxCollider>()) {
    const float boxFront = popZ - boxPopMargin;
    box->center.z = 0.5f * (boxFront + backZ);
    box->size.z = backZ - boxFront;
  }
}
