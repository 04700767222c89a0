// The installed progression-analytics service and its local backend.
#include "platform/services/ProgressionAnalytics.h"

#include "platform/InstalledService.h"
#include "platform/services/AnalyticsLog.h"

ProgressionAnalytics& ProgressionAnalytics::Current() { return InstalledService<ProgressionAnalytics, LocalProgressionAnalytics>::Get(); }
void ProgressionAnalytics::SetCurrent(std::unique_ptr<ProgressionAnalytics> service) {
  InstalledService<ProgressionAnalytics, LocalProgressionAnalytics>::Set(std::move(service));
}

void LocalProgressionAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                                    const std::string& progression02) {
  // The service reports nothing back to the game: a line it cannot write is only its own loss.
  AnalyticsLog::Shared().Append("progression", status == ProgressionStatus::START ? "start" : "complete",
                                {{"progression01", progression01}, {"progression02", progression02}});
}
