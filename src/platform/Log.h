// The game's log: information, warning and error lines. Tests capture it with LogCapture;
// otherwise lines go to standard error (the browser build: the console).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Callback.h"

enum class LogLevel { INFO, WARNING, ERROR };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::INFO, text); }
  static void Warning(std::string_view text) { Write(LogLevel::WARNING, text); }
  static void Error(std::string_view text) { Write(LogLevel::ERROR, text); }
  static void Write(LogLevel level, std::string_view text);

  // Where lines go; an empty sink restores the default (standard error).
  using Sink = Callback<void(const LogLine&)>;
  static void SetSink(Sink sink);
  // Lines below this level are dropped by the default sink (not by a capture).
  static void SetQuietBelow(LogLevel level);
};

// Collects every line written while it lives; restores the previous sink when it goes.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  // Number of lines of the given level whose text contains the fragment.
  int Count(LogLevel level, std::string_view fragment = {}) const;
  bool Contains(std::string_view fragment) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<LogLine> _lines;
  Log::Sink _previous;
};
