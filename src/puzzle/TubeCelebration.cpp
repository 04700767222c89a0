// Firing a tube's burst when it turns sorted.
#include "puzzle/TubeCelebration.h"

#include "platform/render/ParticleSystem.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"

void TubeCelebration::OnCreate() {
  _tube = GetComponent<Tube>();
  // The glass is fitted to the level's pads: the burst goes off over the glass, not the tube's origin.
  _glass = gameObject->FindChild("TubeBody");
}

void TubeCelebration::OnFrame() {
  SetFrameIdle(true);
  if (!_tube) return;
  if (!_tube->IsRaised()) {
    _celebrated = false;
    return;
  }
  if (_celebrated) return;
  _celebrated = true;
  // The colour the tube was sorted in: its meeples still stand in it until their pads are up.
  Color colour = _tube->PlayerElementColor();
  if (!_tube->MeeplesInTube().empty())
    if (const Meeple* first = _tube->MeeplesInTube().front()->GetComponent<Meeple>()) colour = first->TeamColor();
  const glm::vec3 over = (_glass ? _glass : gameObject)->Position() + glm::vec3(0.0f, height, 0.0f);
  if (SceneObject* fired = burst.Fire(over, colour))
    if (SceneObject* flash = fired->FindChild("Flash"))
      // The flash at the burst's heart burns nearly white, tinted by the tube's colour.
      if (auto* light = flash->GetComponent<ParticleSystem>()) light->startColor = colour.Lightened(0.75f);
}
