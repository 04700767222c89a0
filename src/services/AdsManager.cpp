// Ad pacing in game time, the banner poll and the not-ready lines.
#include "services/AdsManager.h"

#include "platform/Log.h"
#include "platform/routine/Time.h"
#include "platform/services/Ads.h"

void AdsManager::OnFirstFrame() {
  if (!showAds) return;
  // No interstitial during the first interval after start.
  timer = timeBetweenInterstitials;
  AdsService::Current().Initialize(gameId, testMode);
  StartRoutine(ShowBannerWhenInitialized());
}

void AdsManager::OnFrame() {
  if (timer > 0) timer -= Time::DeltaTime();
}

Routine AdsManager::ShowBannerWhenInitialized() {
  while (!AdsService::Current().IsInitialized()) co_await Seconds(0.5f);
  AdsService::Current().SetBannerPosition(BannerPosition::BOTTOM_CENTER);
  AdsService::Current().ShowBanner("Banner");
}

void AdsManager::ShowInterstitialAd() {
  if (!showAds) return;
  if (timer > 0) return;
  AdsService& ads = AdsService::Current();
  if (!ads.IsReady()) {
    // The timer stays free, so the next level build asks again.
    Log::Info("Interstitial ad not ready at the moment! Please try again later!");
    return;
  }
  ads.Show("Interstitial");
  timer = timeBetweenInterstitials;
}

void AdsManager::ShowRewardAd() {
  if (!showAds) return;
  AdsService& ads = AdsService::Current();
  if (ads.IsReady())
    ads.Show("Reward");
  else
    Log::Info("Rewarded ad not ready at the moment! Please try again later!");
}
