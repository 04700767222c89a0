// The coin counter: shows the stored coin total, counts every arriving coin, and stores the
// shown count when the coin collection of a won level is over. The label's text is the count.
// A text that is not a whole number is never increased nor stored: the stored total stays.
#pragma once
#include <optional>

#include "platform/Handle.h"
#include "platform/scene/Component.h"

class UILabel;

class CoinCollectionArea : public Component {
 public:
  Handle<UILabel> coinsAmount;

  void OnEnable() override;
  void OnDisable() override { UnregisterFromEvents(); }

  void SetCoinAmount();
  void IncreaseCoinAmount();
  void StoreCoinsAmount();

  void RegisterToEvents();
  void UnregisterFromEvents();

  // The label's count, or nothing (after logging a format error) when it is not a whole number.
  std::optional<int> ParseShownAmount(const char* operation) const;

 private:
  // A full counter is reported once, not once per arriving coin.
  bool _fullReported = false;
};
