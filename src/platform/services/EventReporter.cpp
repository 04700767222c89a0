// Making clients of the installed event-reporting service.
#include "platform/services/EventReporter.h"

namespace {
EventReporter::Factory& InstalledFactory() {
  static EventReporter::Factory factory;
  return factory;
}
}  // namespace

std::unique_ptr<EventReporter> EventReporter::CreateClient() {
  if (const auto& factory = InstalledFactory())
    if (auto client = factory()) return client;
  return std::make_unique<LocalEventReporter>();
}

void EventReporter::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }
