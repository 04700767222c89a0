// The local ads backend: no network, no real adverts. It reports itself initialised a short
// while (READY_DELAY seconds of frame time) after Initialize. An interstitial or rewarded
// placement shows as a full-screen test card, clearly labelled, over everything on the screens
// (a canvas of its own with the highest order); the player closes it with its close button,
// named "AdCloseButton". The banner is a labelled strip at the bottom centre that takes the
// taps that land on it. Both live in the current scene and go with it.
#pragma once
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/services/Ads.h"

class SceneObject;

class LocalAds : public AdsService {
 public:
  static constexpr double READY_DELAY = 1.0;
  static constexpr int CARD_CANVAS_ORDER = 1000;
  static constexpr int BANNER_CANVAS_ORDER = 900;

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override;
  // Initialised and no card up (one advert at a time).
  bool IsReady() const override;
  void Show(const std::string& placementId) override;
  void SetBannerPosition(BannerPosition position) override { _bannerPosition = position; }
  void ShowBanner(const std::string& placementId) override;

  bool IsShowingCard() const { return static_cast<bool>(_card); }
  bool IsShowingBanner() const { return static_cast<bool>(_banner); }
  SceneObject* Card() const { return _card.Get(); }
  SceneObject* Banner() const { return _banner.Get(); }
  // Closes the card as its close button does.
  void CloseCard();
  const std::vector<std::string>& ShownPlacements() const { return _shown; }

 private:
  bool _initializing = false;
  double _initializedAt = 0;
  std::string _gameId;
  bool _testMode = false;
  BannerPosition _bannerPosition = BannerPosition::BOTTOM_CENTER;
  Handle<SceneObject> _card;
  Handle<SceneObject> _banner;
  std::vector<std::string> _shown;
};
