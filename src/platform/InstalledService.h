// The one installed backend of a platform service (ads, haptics, analytics, the social SDK, the
// settings store): the platform or a test installs one, and installing nothing puts the default
// backend back, so the game always finds a service to call.
#pragma once
#include <memory>

template <class Interface, class Default>
class InstalledService {
 public:
  static Interface& Get() { return *Slot(); }
  static void Set(std::unique_ptr<Interface> service) {
    Slot() = service ? std::move(service) : std::make_unique<Default>();
  }

 private:
  static std::unique_ptr<Interface>& Slot() {
    static std::unique_ptr<Interface> service = std::make_unique<Default>();
    return service;
  }
};
