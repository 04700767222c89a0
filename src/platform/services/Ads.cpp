// The installed ads service; the local test backend until a platform installs another.
#include "platform/services/Ads.h"

#include "platform/InstalledService.h"
#include "platform/services/LocalAds.h"

AdsService& AdsService::Current() { return InstalledService<AdsService, LocalAds>::Get(); }
void AdsService::SetCurrent(std::unique_ptr<AdsService> service) {
  InstalledService<AdsService, LocalAds>::Set(std::move(service));
}
