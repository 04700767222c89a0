// Spawning coins around the spawn rect and walking them to the counter, one arrival per step.
#include "ui/CoinElevator.h"

#include "core/EventsManager.h"
#include "core/GameConstants.h"
#include "platform/Assert.h"
#include "platform/Motion.h"
#include "platform/Random.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

void CoinElevator::AwardCoins() {
  EventsManager::OnSendSound("Coin");
  EventsManager::OnSendHaptic("Light");
  for (int i = 0; i < GameConstants::COINSPERLEVEL; ++i) SpawnCoin();
}

void CoinElevator::SpawnCoin() {
  UIRect* area = spawnAreaReference.Get();
  MM_ASSERT(area && coinTemplate && "CoinElevator needs its spawnAreaReference and coinTemplate: BuildScreens sets them");
  SceneObject* copy = GetScene().Instantiate(coinTemplate, area->gameObject);
  const int x = Random::Range(-150, 50);
  const int y = Random::Range(-150, 50);
  if (auto* rect = copy->GetComponent<UIRect>())
    rect->anchoredPosition += glm::vec2(static_cast<float>(x), static_cast<float>(y));
  coins.push_back(copy);
}

void CoinElevator::OnPhysicsStep() {
  const UIRect* target = collectionAreaReference.Get();
  MM_ASSERT(target && "CoinElevator needs its collectionAreaReference: BuildScreens sets it");
  const glm::vec2 goal = target->CanvasPosition();
  const float step = GameConstants::COINCOLLECTIONSPEED * Canvas::PIXELS_PER_UNIT * Time::DeltaTime();
  for (std::size_t i = 0; i < coins.size(); ++i) {
    SceneObject* coin = coins[i].Get();
    UIRect* rect = coin ? coin->GetComponent<UIRect>() : nullptr;
    if (!rect) {  // destroyed by something else: nothing left to move
      coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i--));
      continue;
    }
    // The arrival test uses the step's own result, which lands on the goal exactly.
    const glm::vec2 next = MoveTowards(rect->CanvasPosition(), goal, step);
    rect->SetCanvasPosition(next);
    if (PositionEquals(glm::vec3(next, 0.0f), glm::vec3(goal, 0.0f))) {
      EventsManager::OnCoinCollected();
      GetScene().Destroy(coin);
      coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
      break;  // one arrival per step; the coins after it wait for the next step
    }
  }
}
