// The coin's flight, in the screens' layout at COINCOLLECTIONSPEED units per second.
#include "ui/Coin.h"

#include "core/EventsManager.h"
#include "core/GameConstants.h"
#include "platform/Motion.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

void Coin::OnEnable() {
  _subscriptions.Listen(EventsManager::LevelLostEvent, this, &Coin::Destroy);
  _subscriptions.Listen(EventsManager::LevelRestartEvent, this, &Coin::Destroy);
  _subscriptions.Listen(EventsManager::LevelLoadedEvent, this, &Coin::Destroy);
}

void Coin::OnDisable() {
  _subscriptions.ReleaseAll();
}

void Coin::Destroy() { GetScene().Destroy(gameObject); }

void Coin::MoveToCollectionArea(UIRect* collectionArea) { StartRoutine(FlyTo(collectionArea)); }

Routine Coin::FlyTo(Handle<UIRect> target) {
  UIRect* self = GetComponent<UIRect>();
  if (!self) {
    Destroy();
    co_return;
  }
  // The flight keeps its own position: read back through the layout it would pick up rounding,
  // and an arrival test that never holds would keep the coin (and the collection) waiting.
  glm::vec2 position = self->CanvasPosition();
  const float pixelsPerSecond = GameConstants::COINCOLLECTIONSPEED * Canvas::PIXELS_PER_UNIT;
  while (true) {
    const UIRect* counter = target.Get();
    if (!counter) {  // the counter is gone: nothing to count the coin
      Destroy();
      co_return;
    }
    const glm::vec2 goal = counter->CanvasPosition();
    if (PositionEquals(glm::vec3(position, 0.0f), glm::vec3(goal, 0.0f))) break;
    position = MoveTowards(position, goal, pixelsPerSecond * Time::DeltaTime());
    self->SetCanvasPosition(position);
    co_await NextFrame();
  }
  EventsManager::OnCoinCollected();
  StopAllRoutines();
  Destroy();
}
