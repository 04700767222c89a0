// Command-line parsing: every option is checked, and a bad one is reported in plain words.
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

// Turns argv into a CommandLine record, or into one sentence saying why it cannot.
// ParseCommandLine walks the arguments once, left to right; lambdas inside it fetch and check an
// option's value, and ParseWhole reads the numbers for them. The first bad argument ends the parse
// with an empty result and the reason in `error`, and the options read before it are dropped. The
// usage text is a separate literal, so a new option or a changed range has to be edited in both
// places.
const char* UsageText() {
  return "usage: meeple-muster [--headless] [--frames N] [--data-dir DIR] [--levels FILE] [--seed N]\n"
         "                     [--autoplay N] [--strategy best|worst] [--report FILE|-]\n"
         "                     [--check-levels] [--screenshot FILE] [--no-ads] [--help] [--version]\n"
         "\n"
         "  --headless         no window: frames of 1/60 s, as fast as the machine goes\n"
         "  --frames N         stop after N frames\n"
         "  --data-dir DIR     where the saved progress and the analytics log live\n"
         "  --levels FILE      play this level document instead of the shipped one\n"
         "  --seed N           seed the random generator (0 to 4294967295)\n"
         "  --autoplay N       a built-in player plays N levels through taps, then exits\n"
         "  --strategy S       which tubes the built-in player sorts into: best or worst\n"
         "  --report FILE|-    one JSON line per finished level (- for standard output)\n"
         "  --check-levels     check the level document, print a row per level, exit 1 on a broken rule\n"
         "  --screenshot FILE  write the frame after --frames N as a PNG (desktop build)\n"
         "  --no-ads           show no adverts\n"
         "  --help             this text\n"
         "  --version          the game's version\n";
}

namespace {
// Takes decimal digits only, so a sign, a space or a point fails; `out` is written only on
// success.
bool ParseWhole(std::string_view text, long long min, long long max, long long& out) {
  // The largest 64-bit value has 19 digits; a longer text is refused even when the extra digits
  // are leading zeros.
  if (text.empty() || text.size() > 19) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  // strtoll reports overflow through errno but does not clear it on success, so a stale ERANGE
  // would reject a good number. Nineteen nines pass the length test and are caught this way.
  errno = 0;
  const long long v = std::strtoll(std::string(text).c_str(), nullptr, 10);
  if (errno == ERANGE || v < min || v > max) return false;
  out = v;
  return true;
}
}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      // Moves the loop's own index, captured by reference, so the value is not read again as an
      // option.
      out = argv[++i];
      return true;
    };
    std::string_view v;
    long long n = 0;
    // An option whose value is a path or a name, which must not be empty.
    auto text = [&](std::string& out, const char* what) {
      if (!value(v)) return false;
      if (v.empty()) {
        error = std::string(arg) + " needs " + what;
        return false;
      }
      out = v;
      return true;
    };
    // An option whose value is a whole number from `min` to `max`; `what` says so in the error.
    auto whole = [&](long long min, long long max, const char* what) {
      // On failure value() has already filled `error`.
      if (!value(v)) return false;
      if (!ParseWhole(v, min, max, n)) {
        error = std::string(arg) + " takes " + what + ", not \"" + std::string(v) + "\"";
        return false;
      }
      return true;
    };
    if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--frames") {
      // A minus sign never parses, so the default of -1, no limit, cannot be typed; 0 can.
      if (!whole(0, 1'000'000'000'000LL, "a whole number of frames")) return std::nullopt;
      cl.frames = n;
    } else if (arg == "--data-dir") {
      if (!text(cl.dataDir, "a directory")) return std::nullopt;
    } else if (arg == "--levels") {
      if (!text(cl.levelsFile, "a file")) return std::nullopt;
    } else if (arg == "--seed") {
      if (!whole(0, 4294967295LL, "a whole number from 0 to 4294967295")) return std::nullopt;
      // The range check above keeps the value within 32 bits, so the cast loses nothing.
      cl.seed = static_cast<unsigned>(n);
    } else if (arg == "--autoplay") {
      if (!whole(1, 100000, "a number of levels from 1 to 100000")) return std::nullopt;
      cl.autoplay = static_cast<int>(n);
    } else if (arg == "--strategy") {
      // An empty value needs no check of its own: it matches neither word and is refused below.
      if (!value(v)) return std::nullopt;
      if (v != "best" && v != "worst") {
        error = "--strategy is best or worst, not \"" + std::string(v) + "\"";
        return std::nullopt;
      }
      cl.strategy = v;
    } else if (arg == "--report") {
      if (!text(cl.report, "a file or -")) return std::nullopt;
    } else if (arg == "--check-levels") {
      cl.checkLevels = true;
    } else if (arg == "--screenshot") {
      if (!text(cl.screenshot, "a file")) return std::nullopt;
    } else if (arg == "--no-ads") {
      cl.noAds = true;
    } else if (arg == "--help" || arg == "-h") {
      cl.help = true;
    } else if (arg == "--version") {
      cl.version = true;
    } else {
      error = "unknown option \"" + std::string(arg) + "\"";
      return std::nullopt;
    }
  }
  // A repeated option keeps its last value.
  return cl;
}
