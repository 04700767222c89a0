// The one installed backend of a platform service (ads, haptics, analytics, the social SDK, the
// settings store): the platform or a test installs one, and installing nothing puts the default
// backend back, so the game always finds a service to call. A process reset installs a fresh
// default backend.
#pragma once
#include <memory>

#include "platform/ProcessState.h"

template <class Interface, class Default>
class InstalledService {
 public:
  static Interface& Get() { return *Slot(); }
  static void Set(std::unique_ptr<Interface> service) {
    Slot() = service ? std::move(service) : std::make_unique<Default>();
  }

 private:
  static std::unique_ptr<Interface>& Slot() {
    static std::unique_ptr<Interface> service = [] {
      ProcessState::OnReset(&service, [] { service = std::make_unique<Default>(); });
      return std::make_unique<Default>();
    }();
    return service;
  }
};
