// Writing and strictly reading the settings text; any deviation is reported, never guessed at.
#include "platform/store/SettingsSerializer.h"

#include <array>
#include <charconv>
#include <optional>
#include <vector>

namespace {
constexpr std::string_view HEADER_PREFIX = "meeple-muster settings ";
constexpr std::string_view CHECKSUM_PREFIX = "checksum crc32 ";

// Built at compile time. Each entry is its index pushed through eight steps of the reflected
// CRC-32 polynomial: 0x80 shifts down to 1 in seven steps, and the eighth turns it into
// 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr auto CRC_TABLE = MakeCrcTable();

// Fills from the right, one hexadecimal digit for each four bits, and keeps leading zeros: 31
// gives "0000001f". Parse counts on the fixed width of eight and EscapeString on the last two
// digits.
std::string Hex8(std::uint32_t value) {
  static const char* digits = "0123456789abcdef";
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) out[i] = digits[value & 0xF];
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the quoted, escaped form back; nullopt when it is not exactly what EscapeString writes.
std::optional<std::string> UnquoteString(std::string_view quoted, std::string& why) {
  // The size test must come first: a lone quote is both front and back, and the length passed to
  // substr below would wrap round.
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
    why = "its text is not enclosed in double quotes";
    return std::nullopt;
  }
  std::string_view body = quoted.substr(1, quoted.size() - 2);
  std::string out;
  out.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '"') {
      why = "it has an unescaped double quote inside its text";
      return std::nullopt;
    }
    // The cast keeps bytes from 0x80 up out of this test where char is signed, so UTF-8 text
    // passes through.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      why = "it has a raw control character inside its text";
      return std::nullopt;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // Steps onto the character after the backslash. The value "a\" gets here: its last quote was
    // taken as the closing one, which leaves the backslash at the end of the body.
    if (++i == body.size()) {
      why = "its text ends in a lone backslash";
      return std::nullopt;
    }
    switch (body[i]) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        // A position past the end counts as a bad digit, so a truncated escape is refused without
        // reading beyond the body. For \x1b the digits are 1 and 11, giving byte 27.
        int high = i + 1 < body.size() ? HexDigit(body[i + 1]) : -1;
        int low = i + 2 < body.size() ? HexDigit(body[i + 2]) : -1;
        if (high < 0 || low < 0) {
          why = "it has a \\x escape without two hexadecimal digits";
          return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        // `i` stands on the x; this moves it to the second digit, and the loop's own step goes
        // past it.
        i += 2;
        break;
      }
      default:
        why = std::string("it has an unknown escape \\") + body[i];
        return std::nullopt;
    }
  }
  return out;
}

// One "i KEY NUMBER" or "s KEY \"TEXT\"" line.
bool ParseEntry(std::string_view line, SettingsMap& values, std::string& why) {
  if (line.size() < 2 || (line[0] != 'i' && line[0] != 's') || line[1] != ' ') {
    why = "it is not an entry (an entry starts with \"i \" or \"s \")";
    return false;
  }
  std::string_view rest = line.substr(2);
  // Only the first space separates, because a valid key has none; later spaces belong to the
  // value. "i level 12" splits into "level" and "12".
  std::size_t space = rest.find(' ');
  if (space == std::string_view::npos) {
    why = "it has a key but no value";
    return false;
  }
  std::string_view key = rest.substr(0, space);
  std::string_view value = rest.substr(space + 1);
  if (!SettingsSerializer::IsValidKey(key)) {
    why = "its key is not valid";
    return false;
  }
  // A repeated key is refused instead of letting one line win silently.
  if (values.find(key) != values.end()) {
    why = "its key \"" + std::string(key) + "\" was already given on an earlier line";
    return false;
  }
  if (line[0] == 'i') {
    int number = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars stops at the first character it cannot use, so "12x" fails on `end`, while
    // 3000000000 fails on `ec` with a 32-bit int. A leading space or plus sign is refused as well.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
      why = "its value \"" + SettingsSerializer::EscapeString(value) + "\" is not a whole number in the int range";
      return false;
    }
    values.emplace(std::string(key), number);
    return true;
  }
  auto text = UnquoteString(value, why);
  if (!text) return false;
  values.emplace(std::string(key), std::move(*text));
  return true;
}
}  // namespace

bool SettingsSerializer::IsValidKey(std::string_view key) {
  if (key.empty()) return false;
  // Spaces and line breaks would break the line format that ParseEntry splits. Bytes from 0x80 up
  // fail whether char is signed (they are negative) or not (they exceed '~').
  for (char c : key)
    if (c <= ' ' || c > '~') return false;
  return true;
}

// The result holds no raw line break, which keeps every entry on one line. Bytes from 0x80 up are
// copied unchanged.
std::string SettingsSerializer::EscapeString(std::string_view raw) {
  std::string out;
  out.reserve(raw.size() + 8);
  for (char c : raw) {
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\x";
          out += Hex8(byte).substr(6);
        } else {
          out += c;
        }
    }
  }
  return out;
}

// The usual CRC-32, with all bits inverted at the start and the end: "123456789" gives cbf43926
// and empty input gives 0.
std::uint32_t SettingsSerializer::Checksum(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : bytes) crc = CRC_TABLE[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string SettingsSerializer::Serialize(const SettingsMap& values) {
  std::string text = std::string(HEADER_PREFIX) + std::to_string(FORMAT_VERSION) + "\n";
  for (const auto& [key, value] : values) {
    // A map handed to a store's constructor has not been through AcceptKey; one bad key written
    // here would make Parse reject the whole file.
    if (!IsValidKey(key)) continue;
    if (const int* number = std::get_if<int>(&value)) {
      text += "i " + key + " " + std::to_string(*number) + "\n";
    } else {
      text += "s " + key + " \"" + EscapeString(std::get<std::string>(value)) + "\"\n";
    }
  }
  // The sum is taken before this line is appended, so it covers the header and all entries with
  // their line ends, the same range that Parse checks.
  text += std::string(CHECKSUM_PREFIX) + Hex8(Checksum(text)) + "\n";
  return text;
}

// `values` is replaced only on full success; on failure it is left alone and `error` holds the
// reason.
bool SettingsSerializer::Parse(std::string_view text, SettingsMap& values, std::string& error) {
  if (text.empty()) {
    error = "it is empty (a write was probably cut off)";
    return false;
  }
  std::size_t headerEnd = text.find('\n');
  std::string_view header = text.substr(0, headerEnd);
  if (header.substr(0, HEADER_PREFIX.size()) != HEADER_PREFIX) {
    error = "it does not start with the line \"" + std::string(HEADER_PREFIX) +
            std::to_string(FORMAT_VERSION) + "\", so it is not a settings file or it is damaged";
    return false;
  }
  // The version comes before the checksum: another version may close its file differently.
  std::string_view version = header.substr(HEADER_PREFIX.size());
  // Compared as text, so a leading zero or a trailing "\r" also counts as another version here.
  // Read looks at the number itself afterwards.
  if (version != std::to_string(FORMAT_VERSION)) {
    error = "it is written in format version \"" + EscapeString(version) + "\", but this game reads version " +
            std::to_string(FORMAT_VERSION);
    return false;
  }
  if (text.back() != '\n') {
    error = "its last line is incomplete, so it was cut short";
    return false;
  }
  // The search starts before the final line break to find the one ahead of the last line. In
  // "H\nC\n" it starts at 2 and finds 1, so the last line starts at 2 and is "C".
  std::size_t lastStart = text.rfind('\n', text.size() - 2);
  lastStart = lastStart == std::string_view::npos ? 0 : lastStart + 1;
  std::string_view last = text.substr(lastStart, text.size() - 1 - lastStart);
  // A start of 0 means the header is the only line. Matching just the first word lets a mangled
  // checksum line reach the more exact message below.
  if (lastStart == 0 || last.substr(0, 8) != "checksum") {
    // Only picks the wording. The leading line break keeps a string value containing the same
    // words from matching, since escaped text has no raw line breaks.
    bool sealedEarlier = text.find("\n" + std::string(CHECKSUM_PREFIX)) != std::string_view::npos;
    error = sealedEarlier ? "it has lines after its checksum line"
                          : "it ends before its checksum line, so it was cut short";
    return false;
  }
  if (last.size() != CHECKSUM_PREFIX.size() + 8 || last.substr(0, CHECKSUM_PREFIX.size()) != CHECKSUM_PREFIX) {
    error = "its checksum line \"" + EscapeString(last) + "\" is malformed";
    return false;
  }
  std::string_view body = text.substr(0, lastStart);
  std::string expected = Hex8(Checksum(body));
  if (last.substr(CHECKSUM_PREFIX.size()) != expected) {
    error = "its checksum does not match its content, so it was damaged or changed by hand";
    return false;
  }
  SettingsMap parsed;
  int lineNumber = 1;
  // The body ends just after a line break, so the find below always succeeds and `end + 1` cannot
  // wrap.
  for (std::size_t start = headerEnd + 1; start < body.size();) {
    std::size_t end = body.find('\n', start);
    ++lineNumber;
    std::string why;
    if (!ParseEntry(body.substr(start, end - start), parsed, why)) {
      error = "line " + std::to_string(lineNumber) + " is wrong: " + why;
      return false;
    }
    start = end + 1;
  }
  values = std::move(parsed);
  return true;
}

namespace {
// The text's lines without their line ends (a "\r" before "\n" belongs to the end).
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  // A final line break adds no empty line: "a\nb\n" gives a and b. An unfinished last line is
  // returned like the others, so callers must check for it themselves.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Adds the line's value only if its key is known, not yet in `values` and of the declared type.
// Each line is parsed into a map of its own, so repeats across lines are caught by the count here.
bool IsKnownEntry(std::string_view line, const KnownSettings& known, SettingsMap& values) {
  std::string why;
  SettingsMap one;
  if (!ParseEntry(line, one, why)) return false;
  const auto& [key, value] = *one.begin();
  const auto found = known.find(key);
  if (found == known.end() || values.count(key)) return false;
  const bool isInt = std::holds_alternative<int>(value);
  if (isInt != (found->second.type == KnownSetting::INT)) return false;
  values.emplace(key, value);
  return true;
}
}  // namespace

// Tries the strict Parse first and then looks for what can be kept. Each early return below leaves
// Parse's reason in `problem`.
SettingsReading SettingsSerializer::Read(std::string_view text, const KnownSettings& known) {
  SettingsReading reading;
  if (Parse(text, reading.values, reading.problem)) {
    reading.kind = SettingsReading::EXACT;
    return reading;
  }
  const auto lines = Lines(text);
  if (lines.empty() || lines[0].substr(0, HEADER_PREFIX.size()) != HEADER_PREFIX) return reading;
  const std::string_view version = lines[0].substr(HEADER_PREFIX.size());
  int number = 0;
  const auto [end, ec] = std::from_chars(version.data(), version.data() + version.size(), number);
  if (version.empty() || ec != std::errc() || end != version.data() + version.size()) return reading;

  if (number > FORMAT_VERSION) {
    // Another format may say more per line; what still reads as a known key of this one is used.
    reading.kind = SettingsReading::NEWER;
    reading.version = number;
    reading.values.clear();
    // The result is ignored on purpose: lines this game cannot use, the closing one included, are
    // skipped. Of a repeated key the first usable line counts.
    for (std::size_t i = 1; i < lines.size(); ++i) IsKnownEntry(lines[i], known, reading.values);
    return reading;
  }
  // A cut mid-line would read as a wrong value: only whole lines count.
  if (number != FORMAT_VERSION || known.empty() || text.back() != '\n') return reading;
  std::size_t last = lines.size();
  while (last > 1 && lines[last - 1].empty()) --last;
  // The checksum is dropped unverified, as a change by hand makes it stale, and it may be absent.
  // With a header, one entry, a checksum and an empty line, `last` goes from 4 to 3 to 2, leaving
  // only the entry at index 1.
  if (last > 1 && lines[last - 1].substr(0, 9) == "checksum ") --last;
  SettingsMap values;
  // One unusable line rejects the whole repair, and the values gathered so far are discarded with
  // the local map.
  for (std::size_t i = 1; i < last; ++i)
    if (!lines[i].empty() && !IsKnownEntry(lines[i], known, values)) return reading;
  reading.kind = SettingsReading::REPAIRABLE;
  // `problem` still holds Parse's complaint, which AdoptReading puts in its warning.
  reading.values = std::move(values);
  return reading;
}

// Looks only at known keys marked as progress and stops at the first where the stored number is
// higher: stored 7 against our 5 is further, 7 against 7 is not.
bool SettingsSerializer::HoldsFurtherProgress(const SettingsMap& stored, const SettingsMap& ours,
                                              const KnownSettings& known) {
  for (const auto& [key, setting] : known) {
    if (!setting.progress) continue;
    const auto theirs = stored.find(key);
    if (theirs == stored.end() || !std::holds_alternative<int>(theirs->second)) continue;
    const auto mine = ours.find(key);
    // A key we lack, or hold as a string, counts as 0, so a stored 0 is not further progress.
    const int have = mine != ours.end() && std::holds_alternative<int>(mine->second) ? std::get<int>(mine->second) : 0;
    if (std::get<int>(theirs->second) > have) return true;
  }
  return false;
}
