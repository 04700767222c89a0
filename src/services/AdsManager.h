// Adverts: a banner at the bottom of the screen once the ads service is ready, an interstitial
// at a level build no more often than `timeBetweenInterstitials` seconds of game time, and a
// rewarded advert on request. Sits on the game manager object; the level builder asks it for an
// interstitial at the end of every build. `showAds` off keeps every call away from the service.
#pragma once
#include <string>

#include "platform/scene/Component.h"

class AdsManager : public Component {
 public:
  bool showAds = false;
  float timeBetweenInterstitials = 0;
  float timer = 0;
  // The product's identifier at the ads service: a build setting, which the scene may override.
  std::string gameId = MM_GAME_ID;
  bool testMode = false;

  void OnFirstFrame() override;
  void OnFrame() override;

  void ShowInterstitialAd();
  void ShowRewardAd();
  Routine ShowBannerWhenInitialized();
};
