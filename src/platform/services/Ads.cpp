// The installed ads service; the local test backend until a platform installs another.
#include "platform/services/Ads.h"

#include "platform/services/LocalAds.h"

namespace {
std::unique_ptr<AdsService>& Service() {
  static std::unique_ptr<AdsService> service = std::make_unique<LocalAds>();
  return service;
}
}  // namespace

AdsService& AdsService::Current() { return *Service(); }
void AdsService::SetCurrent(std::unique_ptr<AdsService> service) {
  Service() = service ? std::move(service) : std::make_unique<LocalAds>();
}
