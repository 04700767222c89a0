// The coin counter: shows the stored coin total and counts every arriving coin. A won level's
// coins are stored at the win (UIManager), so the count only shows them arriving, and when the
// collection is over the counter shows the stored total again. The label's text is the count; a
// text that is not a whole number is never increased.
#pragma once
#include <optional>

#include "core/ConnectionList.h"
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

  void RegisterToEvents();
  void UnregisterFromEvents();

  // The label's count, or nothing (after logging a format error) when it is not a whole number.
  std::optional<int> ParseShownAmount(const char* operation) const;

 private:
  // A full counter is reported once, not once per arriving coin.
  bool _fullReported = false;
  ConnectionList _subscriptions;
};
