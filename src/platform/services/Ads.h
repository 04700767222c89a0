// The ads service the game shows adverts through: initialise with the product's identifier and
// a test-mode flag, ask whether it is initialised and whether an advert is ready, show an advert
// for a placement, place and show a banner. The local backend (LocalAds.h) is installed until a
// platform installs another; tests install fakes.
#pragma once
#include <memory>
#include <string>

enum class BannerPosition { BOTTOM_CENTER, TOP_CENTER };

class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  // Whether an advert of the service's default placement can be shown now.
  virtual bool IsReady() const = 0;
  virtual void Show(const std::string& placementId) = 0;
  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& placementId) = 0;

  static AdsService& Current();
  // Installing null puts a fresh local backend in place.
  static void SetCurrent(std::unique_ptr<AdsService> service);
};
