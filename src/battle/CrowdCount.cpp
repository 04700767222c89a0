// Placing, numbering and popping a crowd's head count.
#include "battle/CrowdCount.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/EnemyMeeple.h"
#include "battle/MeepleNumberDisplay.h"
#include "core/EventsManagerExtension.h"
#include "levels/LevelLoader.h"
#include "platform/render/TextLabel3D.h"
#include "platform/routine/Time.h"
#include "puzzle/Meeple.h"

namespace {
template <class Figure>
bool Centre(const std::vector<Figure*>& figures, glm::vec3& centre) {
  glm::vec3 sum(0.0f);
  int n = 0;
  for (const Figure* f : figures)
    if (f && f->gameObject) {
      sum += f->gameObject->Position();
      ++n;
    }
  if (n == 0) return false;
  centre = sum / static_cast<float>(n);
  return true;
}
}  // namespace

void CrowdCount::OnCreate() {
  SetFramesOnlyWhenDrawn(true);  // a number nobody reads
  _label = GetComponent<TextLabel3D>();
}

// Lighter than the side's colour, so the number stands out from the crowd under it; the outline
// is a deep shade of it.
void CrowdCount::Paint(Color color) {
  constexpr float TO_WHITE = 0.45f;
  _color = color.Lightened(TO_WHITE);
  _color.a = 1.0f;
}

void CrowdCount::Reset() {
  _following = false;
  _placed = false;
  _count = -1;
  _zeroAge = 0.0f;
}

void CrowdCount::Follow() { _following = true; }

bool CrowdCount::CrowdCentre(glm::vec3& centre) const {
  if (!levelLoader) return false;
  if (!isPlayer) return Centre(levelLoader->EnemyMeeplesCreated(), centre);
  if (_following) return Centre(levelLoader->PlayerMeeplesCreated(), centre);
  if (!gatheringArea) return false;
  centre = gatheringArea->Position();
  return true;
}

int CrowdCount::Shown() const { return _label && _label->color.a > 0.0f ? _count : -1; }

void CrowdCount::OnFrame() {
  if (!_label || !display) return;
  const float dt = Time::DeltaTime();
  const int count = std::max(display->meeplesSpawned, 0);
  if (count != _count) {
    if (_count >= 0) _changeAge = 0.0f;
    _count = count;
    // A short number fits the string's own buffer: a count ticking down every frame allocates nothing.
    _label->text = std::to_string(count);
  }
  _changeAge += dt;
  _zeroAge = count == 0 ? _zeroAge + dt : 0.0f;

  glm::vec3 centre;
  // A side with nobody yet (no meeple gathered) shows nothing; one wiped out shows its 0 a moment.
  const bool crowd = CrowdCentre(centre);
  const bool show = count > 0 ? crowd : (_placed && _zeroAge < zeroSeconds);
  _label->color = Color(_color.r, _color.g, _color.b, show ? 1.0f : 0.0f);
  if (!show) return;
  if (crowd) {
    const glm::vec3 target = centre + offset;
    // Eased after the crowd, so the number glides as figures fall instead of jumping.
    const glm::vec3 at = _placed ? gameObject->Position() : target;
    gameObject->SetPosition(at + (target - at) * std::min(1.0f, dt * 6.0f));
    _placed = true;
  }
  const float pop = 1.0f + 0.35f * std::exp(-10.0f * _changeAge);
  gameObject->localScale = glm::vec3(pop);
}

void CrowdCount::RegisterToEvents() {
  _subscriptions.Listen(EventsManager::StartLoadLevelEvent, this, &CrowdCount::Reset);
  _subscriptions.Listen(EventsManagerExtension::FinishEvent, this, &CrowdCount::Follow);
  _subscriptions.Listen(
      isPlayer ? EventsManagerExtension::PaintPlayerElementsEvent : EventsManagerExtension::PaintEnemyElementsEvent, this,
      &CrowdCount::Paint);
}

void CrowdCount::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
