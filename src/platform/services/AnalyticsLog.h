// Where the local analytics backends write: one JSON object per line, appended to
// "analytics.jsonl" in the data directory. Each line holds, in this order, "time" (UTC, ISO
// 8601 with milliseconds), "service" ("events" or "progression"), "event" (the event's name)
// and "parameters" (an object, keys in the order they were given):
//   {"time":"2024-05-01T09:30:00.125Z","service":"events","event":"level_start",
//    "parameters":{"level_number":7,"level_type":"normal","level_count":0,"level_loop":0}}
// Without a data directory the lines are kept in memory only. Tests can make it fail.
#pragma once
#include <deque>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<int, std::string>;
// Keys in insertion order; the order is kept in every report.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsLog {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  static constexpr std::size_t RECENT_LINES = 256;

  static AnalyticsLog& Shared();

  // "" keeps lines in memory only. The directory is created when missing.
  void SetDataDirectory(const std::string& dataDirectory);
  const std::string& Path() const { return _path; }

  // False when the line could not be written (or the log is made to fail).
  bool Append(const std::string& service, const std::string& event, const AnalyticsParameters& parameters);

  // For tests: every append fails from now on, until switched off again.
  void SetFailing(bool failing) { _failing = failing; }
  // The last lines appended (at most RECENT_LINES), newest last.
  const std::deque<std::string>& RecentLines() const { return _recent; }
  void ClearRecent() { _recent.clear(); }

  static std::string FormatLine(const std::string& time, const std::string& service, const std::string& event,
                                const AnalyticsParameters& parameters);
  static std::string EscapeJson(const std::string& text);
  static std::string UtcNow();

 private:
  std::string _path;
  bool _failing = false;
  bool _warned = false;  // one warning per path when the file cannot be written
  std::deque<std::string> _recent;
};
