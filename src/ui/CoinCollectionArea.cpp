// Showing and counting the coin total.
#include "ui/CoinCollectionArea.h"

#include <charconv>
#include <climits>
#include <string>

#include "core/EventsManager.h"
#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/Assert.h"
#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UILabel.h"

// The label's own text holds the running count. SetCoinAmount overwrites it from the stored player
// data on enable, when a level starts loading and after a won level; in between, each collected
// coin parses the text, adds one and writes it back. Nothing here writes to the store, so the next
// SetCoinAmount replaces whatever the arrivals had counted.
void CoinCollectionArea::OnEnable() {
  RegisterToEvents();
  SetCoinAmount();
}

void CoinCollectionArea::RegisterToEvents() {
  _subscriptions.Listen(EventsManager::CoinCollectedEvent, this, &CoinCollectionArea::IncreaseCoinAmount);
  _subscriptions.Listen(EventsManager::StartLoadLevelEvent, this, &CoinCollectionArea::SetCoinAmount);
  _subscriptions.Listen(EventsManagerExtension::AfterLevelWonEvent, this, &CoinCollectionArea::SetCoinAmount);
}

void CoinCollectionArea::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }

void CoinCollectionArea::SetCoinAmount() {
  GameManager* gm = GameManager::Singleton.Get();
  auto* data = gm ? gm->GetComponent<PlayerDataManager>() : nullptr;
  UILabel* label = coinsAmount.Get();
  MM_ASSERT(data && "CoinCollectionArea needs a PlayerDataManager on the game manager object");
  MM_ASSERT(label && "CoinCollectionArea needs its coinsAmount label: BuildScreens sets it");
  label->text = std::to_string(data->ReturnInt(PLAYERDATA::Coins));
}

std::optional<int> CoinCollectionArea::ParseShownAmount(const char* operation) const {
  const UILabel* label = coinsAmount.Get();
  MM_ASSERT(label && "CoinCollectionArea needs its coinsAmount label: BuildScreens sets it");
  const std::string& text = label->text;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it can't use without reporting an error: "12a" gives
  // 12 with stop on the "a", so only the comparison with end rejects it. A number too large for
  // int comes back as an error.
  if (text.empty() || error != std::errc() || stop != end) {
    Log::Error(std::string("Format error in CoinCollectionArea.") + operation + ": the coin counter shows \"" + text +
               "\", which is not a whole number");
    return std::nullopt;
  }
  return value;
}

void CoinCollectionArea::IncreaseCoinAmount() {
  const auto amount = ParseShownAmount("IncreaseCoinAmount");
  if (!amount) return;
  // Adding one to INT_MAX would be signed overflow, so the text stays as it is. The flag is never
  // cleared, which limits the report to one for the component's lifetime.
  if (*amount == INT_MAX) {
    if (!_fullReported) Log::Error("Overflow in CoinCollectionArea.IncreaseCoinAmount: the coin counter is full");
    _fullReported = true;
    return;
  }
  coinsAmount->text = std::to_string(*amount + 1);
}
