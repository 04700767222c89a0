// The event-reporting analytics service: the game creates a client and reports events by name
// with a map of named parameters (integers and strings, in insertion order). The local client
// appends each report to the analytics log (AnalyticsLog.h) as service "events".
#pragma once
#include <memory>
#include <string>

#include "platform/Callback.h"
#include "platform/services/AnalyticsLog.h"

class EventReporter {
 public:
  virtual ~EventReporter() = default;
  // False when the service could not take the report.
  virtual bool ReportEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;

  // A new client of the installed service.
  static std::unique_ptr<EventReporter> CreateClient();
  using Factory = Callback<std::unique_ptr<EventReporter>()>;
  // Installs the service that makes the clients; null restores the local one.
  static void SetFactory(Factory factory);
};

class LocalEventReporter : public EventReporter {
 public:
  bool ReportEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
    return AnalyticsLog::Shared().Append("events", eventName, parameters);
  }
};
