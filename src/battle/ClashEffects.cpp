// The clash's impacts and dust.
#include "battle/ClashEffects.h"

#include "battle/EnemyMeeple.h"
#include "core/EventsManagerExtension.h"
#include "levels/LevelLoader.h"
#include "platform/routine/Time.h"
#include "puzzle/Meeple.h"

namespace {
// The colour of the sand the crowds run over, lightened: dust reads on the ground and on the
// figures alike.
const Color DUST{0.93f, 0.87f, 0.74f, 1.0f};
const Color IMPACT{1.0f, 0.95f, 0.78f, 1.0f};
}  // namespace

void ClashEffects::StartCharge() {
  _charging = true;
  _dustTimer = 0;
}

void ClashEffects::EndCharge() { _charging = false; }

void ClashEffects::Clear() {
  _charging = false;
  impacts.StopAll();
  dust.StopAll();
}

void ClashEffects::Impact(EnemyMeeple* enemy) {
  if (!enemy) return;
  glm::vec3 point = enemy->gameObject->Position();
  // Between the two: the enemy touches the meeple it was sent at.
  if (SceneObject* target = enemy->meepleTarget.Get()) point = 0.5f * (point + target->Position());
  point.y = impactHeight;
  impacts.Fire(point, IMPACT);
}

void ClashEffects::OnFrame() {
  if (!_charging || !levelLoader) return;
  _dustTimer += Time::DeltaTime();
  if (_dustTimer < dustInterval) return;
  _dustTimer = 0;
  const auto& meeples = levelLoader->PlayerMeeplesCreated();
  const auto& enemies = levelLoader->EnemyMeeplesCreated();
  // A figure picked by a fixed stride, not by the shared generator: the game's seeded draws
  // stay as they were.
  ++_dustCount;
  const bool enemySide = (_dustCount & 1u) != 0;
  const std::size_t size = enemySide ? enemies.size() : meeples.size();
  if (size == 0) return;
  const std::size_t index = (_dustCount * 2654435761u >> 4) % size;
  const Component* figure = enemySide ? static_cast<const Component*>(enemies[index]) : meeples[index];
  if (!figure || !figure->gameObject) return;
  glm::vec3 feet = figure->gameObject->Position();
  feet.y = 0.08f;
  dust.Fire(feet, DUST);
}

void ClashEffects::RegisterToEvents() {
  _subscriptions.Listen(EventsManager::StartLoadLevelEvent, this, &ClashEffects::Clear);
  _subscriptions.Listen(EventsManagerExtension::FinishEvent, this, &ClashEffects::StartCharge);
  _subscriptions.Listen(EventsManager::LevelWonEvent, this, &ClashEffects::EndCharge);
  _subscriptions.Listen(EventsManager::LevelLostEvent, this, &ClashEffects::EndCharge);
  _subscriptions.Listen(EventsManagerExtension::EnemyDestroyedInBattleEvent, this, &ClashEffects::Impact);
}

void ClashEffects::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
