// Making clients of the installed event-reporting service.
#include "platform/services/EventReporter.h"

#include "platform/ProcessState.h"

namespace {
// The factory lives in a function-local static, so it is constructed on first use, even when that
// happens during static initialisation.
EventReporter::Factory& InstalledFactory() {
  static EventReporter::Factory factory;
  return factory;
}
[[maybe_unused]] const bool resetRegistered = ProcessState::OnReset([] { InstalledFactory() = nullptr; });
}  // namespace

std::unique_ptr<EventReporter> EventReporter::CreateClient() {
  // With no factory, or one that returns null, control falls through to a local client, so callers
  // always get one.
  if (const auto& factory = InstalledFactory())
    if (auto client = factory()) return client;
  return std::make_unique<LocalEventReporter>();
}

void EventReporter::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }
