// JSON Lines formatting and appending for the local analytics backends.
#include "platform/services/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/store/DataDirectory.h"

AnalyticsLog& AnalyticsLog::Shared() {
  static AnalyticsLog log;
  return log;
}

namespace {
constexpr char HEX[] = "0123456789abcdef";
[[maybe_unused]] const bool resetRegistered = ProcessState::OnReset([] { AnalyticsLog::Shared() = AnalyticsLog(); });
}  // namespace

void AnalyticsLog::SetDataDirectory(const std::string& dataDirectory) {
  _warned = false;
  _diskFull = false;
  // The page has no files: its lines go to the line sink alone, and the file code stays out of it.
  if (!HAS_FILES || dataDirectory.empty()) {
    _path.clear();
    _olderPath.clear();
    return;
  }
  // A directory that cannot be made shows as one warning at the first line that cannot be written.
  EnsureDirectory(dataDirectory);
  _path = dataDirectory + "/" + FILE_NAME;
  _olderPath = dataDirectory + "/" + OLDER_FILE_NAME;
}

std::string AnalyticsLog::EscapeJson(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += HEX[c >> 4];
          out += HEX[c & 15];
        } else {
          out += ch;
        }
    }
  }
  return out;
}

std::string AnalyticsLog::UtcNow() {
  using namespace std::chrono;
  return FormatUtc(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::string AnalyticsLog::FormatUtc(long long millisSinceEpoch) {
  // The civil date of a day count, worked out here rather than with gmtime_r: the page would
  // ship the browser's time-zone glue for it (days from 1970-01-01 to year, month, day, by
  // 400-year eras of 146097 days starting on 1 March, so that the leap day ends a year).
  long long millis = millisSinceEpoch % 1000, seconds = millisSinceEpoch / 1000;
  if (millis < 0) millis += 1000, --seconds;
  long long days = seconds / 86400, daySeconds = seconds % 86400;
  if (daySeconds < 0) daySeconds += 86400, --days;
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
  const long long day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  const long long month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  // As "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ" would print it, without printf in the page.
  std::string out;
  const auto put = [&out](long long value, std::size_t digits, char after) {
    const std::string text = std::to_string(value);
    if (text.size() < digits) out.append(digits - text.size(), '0');
    out += text;
    if (after) out += after;
  };
  put(year, 4, '-');
  put(month, 2, '-');
  put(day, 2, 'T');
  put(daySeconds / 3600, 2, ':');
  put(daySeconds / 60 % 60, 2, ':');
  put(daySeconds % 60, 2, '.');
  put(millis, 3, 'Z');
  return out;
}

std::string AnalyticsLog::FormatLine(const std::string& time, const std::string& service, const std::string& event,
                                     const AnalyticsParameters& parameters) {
  std::string line = "{\"time\":\"" + EscapeJson(time) + "\",\"service\":\"" + EscapeJson(service) +
                     "\",\"event\":\"" + EscapeJson(event) + "\",\"parameters\":{";
  bool first = true;
  for (const auto& [key, value] : parameters) {
    if (!first) line += ',';
    first = false;
    line += '"' + EscapeJson(key) + "\":";
    if (const int* number = std::get_if<int>(&value))
      line += std::to_string(*number);
    else
      line += '"' + EscapeJson(std::get<std::string>(value)) + '"';
  }
  return line + "}}";
}

bool AnalyticsLog::Append(const std::string& service, const std::string& event, const AnalyticsParameters& parameters) {
  if (_failing) return false;
  const std::string line = FormatLine(UtcNow(), service, event, parameters);
  if (HAS_FILES && !_path.empty() && !WriteLine(line + '\n')) return false;
  if (_sink) _sink(line);
  _recent.push_back(line);
  if (_recent.size() > RECENT_LINES) _recent.pop_front();
  return true;
}

bool AnalyticsLog::WriteLine(const std::string& line) {
  auto open = [this] { return ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600); };
  auto cannotWrite = [this] {
    if (!_warned) Log::Warning("Analytics log: cannot write to " + _path);
    _warned = true;
    return false;
  };
  int fd = open();
  if (fd < 0) return cannotWrite();
  // The saved progress comes first: the log holds back while the disk is nearly full.
  struct statvfs disk {};
  if (::fstatvfs(fd, &disk) == 0) {
    const long long free = static_cast<long long>(disk.f_bavail) * static_cast<long long>(disk.f_frsize);
    if (free < _freeSpaceReserve) {
      ::close(fd);
      if (!_diskFull)
        Log::Warning("Analytics log: the disk holding " + _path + " is nearly full (" + std::to_string(free / 1024) +
                     " KB free); no analytics line is written until there is room, so that the progress can be saved");
      _diskFull = true;
      return false;
    }
  }
  _diskFull = false;
  struct stat info {};
  off_t before = ::fstat(fd, &info) == 0 ? info.st_size : -1;
  if (before > 0 && S_ISREG(info.st_mode) && before + static_cast<long long>(line.size()) > _maxFileBytes) {
    // The full file becomes the older one; the newest lines go on in a fresh file.
    ::close(fd);
    if (::rename(_path.c_str(), _olderPath.c_str()) != 0) ::unlink(_path.c_str());
    fd = open();
    if (fd < 0) return cannotWrite();
    before = ::fstat(fd, &info) == 0 ? info.st_size : -1;
  }
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t wrote = ::write(fd, line.data() + done, line.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  // Half a line would spoil the next one too.
  if (done != line.size() && before >= 0) (void)!::ftruncate(fd, before);
  if (::close(fd) != 0 || done != line.size()) return cannotWrite();
  return true;
}
