// Where the local analytics backends write: one JSON object per line, appended to
// "analytics.jsonl" in the data directory. Each line holds, in this order, "time" (UTC, ISO
// 8601 with milliseconds), "service" ("events" or "progression"), "event" (the event's name)
// and "parameters" (an object, keys in the order they were given):
//   {"time":"2024-05-01T09:30:00.125Z","service":"events","event":"level_start",
//    "parameters":{"level_number":7,"level_type":"normal","level_count":0,"level_loop":0}}
// Without a data directory the lines are kept in memory only. Tests can make it fail.
//
// The file is bounded: past MAX_FILE_BYTES it becomes "analytics.1.jsonl" (replacing the one
// before) and a new file starts, so the newest lines are kept. It never takes the room the
// saved progress needs: while the disk has less than FREE_SPACE_RESERVE left, no line is written.
#pragma once
#include <deque>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Callback.h"

using AnalyticsValue = std::variant<int, std::string>;
// Keys in insertion order; the order is kept in every report.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsLog {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  static constexpr const char* OLDER_FILE_NAME = "analytics.1.jsonl";
  static constexpr long long MAX_FILE_BYTES = 1024 * 1024;         // some 1,600 levels of lines
  static constexpr long long FREE_SPACE_RESERVE = 64ll * 1024 * 1024;
  static constexpr std::size_t RECENT_LINES = 256;
  // Whether the platform has files to write the lines to (the browser page has none).
#ifdef __EMSCRIPTEN__
  static constexpr bool HAS_FILES = false;
#else
  static constexpr bool HAS_FILES = true;
#endif

  static AnalyticsLog& Shared();

  // "" keeps lines in memory only (as does every directory where there are no files). The
  // directory is created when missing.
  void SetDataDirectory(const std::string& dataDirectory);
  const std::string& Path() const { return _path; }

  // False when the line could not be written (or the log is made to fail).
  bool Append(const std::string& service, const std::string& event, const AnalyticsParameters& parameters);

  // Also hands every line to `sink` (the browser build: the console and a bounded ring in
  // localStorage, since the page has no files).
  void SetLineSink(Callback<void(const std::string&)> sink) { _sink = std::move(sink); }

  // For tests: every append fails from now on, until switched off again.
  void SetFailing(bool failing) { _failing = failing; }
  // For tests: other bounds than the defaults (a disk "nearly full" at any free space).
  void SetBounds(long long maxFileBytes, long long freeSpaceReserve) {
    _maxFileBytes = maxFileBytes;
    _freeSpaceReserve = freeSpaceReserve;
  }
  // The last lines appended (at most RECENT_LINES), newest last.
  const std::deque<std::string>& RecentLines() const { return _recent; }
  void ClearRecent() { _recent.clear(); }

  static std::string FormatLine(const std::string& time, const std::string& service, const std::string& event,
                                const AnalyticsParameters& parameters);
  static std::string EscapeJson(const std::string& text);
  static std::string UtcNow();
  // "2024-05-01T09:30:00.125Z": a time in milliseconds since 1970 began, UTC.
  static std::string FormatUtc(long long millisSinceEpoch);

 private:
  bool WriteLine(const std::string& line);

  std::string _path;
  std::string _olderPath;
  long long _maxFileBytes = MAX_FILE_BYTES;
  long long _freeSpaceReserve = FREE_SPACE_RESERVE;
  bool _failing = false;
  bool _warned = false;     // one warning per path when the file cannot be written
  bool _diskFull = false;   // one warning per run of lines held back for the saved progress
  std::deque<std::string> _recent;
  Callback<void(const std::string&)> _sink;
};
