// The log's default sink and the capture used by tests.
#include "platform/Log.h"

#include <cstdio>
#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

#include "platform/ProcessState.h"

namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& QuietBelow() {
  static LogLevel level = LogLevel::INFO;
  return level;
}
// The sink belongs to whoever set it (a LogCapture puts the previous one back itself).
[[maybe_unused]] const bool resetRegistered = ProcessState::OnReset([] { QuietBelow() = LogLevel::INFO; });
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::INFO: return "info";
    case LogLevel::WARNING: return "warning";
    case LogLevel::ERROR: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (auto& sink = CurrentSink()) {
    sink(LogLine{level, std::string(text)});
    return;
  }
  if (static_cast<int>(level) < static_cast<int>(QuietBelow())) return;
  // One write for the whole line, so lines of threads logging at once do not mix. No printf: the
  // page would ship its whole formatter for this line alone.
  std::string line = std::string("[") + LevelName(level) + "] ";
  line.append(text);
#ifdef __EMSCRIPTEN__
  // The page's console, before the page's own sink is set: stdio's streams would ship for this alone.
  emscripten_console_error(line.c_str());
#else
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
#endif
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Log::SetQuietBelow(LogLevel level) { QuietBelow() = level; }

LogCapture::LogCapture() : _previous(CurrentSink()) {
  Log::SetSink([this](const LogLine& line) { _lines.push_back(line); });
}
LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
  int n = 0;
  for (const auto& line : _lines)
    if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : _lines)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}
