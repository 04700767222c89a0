// The text form of the settings: a versioned, line-based format with escaped strings and a
// closing checksum line, shared by the file backend and the browser's localStorage backend.
//
//   meeple-muster settings 1
//   i Coins 120
//   s Version "1.2\tbeta\n"
//   checksum crc32 5c1f0a3e
//
// Entries come in key order; the checksum is the CRC-32 of every byte before its line, so a file
// that was cut short, damaged or edited by hand is detected instead of half-read.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

using SettingsValue = std::variant<int, std::string>;
using SettingsMap = std::map<std::string, SettingsValue, std::less<>>;

class SettingsSerializer {
 public:
  static constexpr int FORMAT_VERSION = 1;

  // Keys that Serialize cannot write (see IsValidKey) are left out; the stores never hold one.
  static std::string Serialize(const SettingsMap& values);
  // On success fills `values` (replacing what it held) and returns true. On failure leaves
  // `values` untouched and puts a plain-words reason into `error`.
  static bool Parse(std::string_view text, SettingsMap& values, std::string& error);

  // A key is one or more printable ASCII characters, none of them a space.
  static bool IsValidKey(std::string_view key);
  // The escaping used for string values: backslash, quote, and control bytes as \n \t \r \xHH.
  static std::string EscapeString(std::string_view raw);
  static std::uint32_t Checksum(std::string_view bytes);
};
