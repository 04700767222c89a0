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

// The keys a game stores, with the type of each: what lets a store edited by hand be read.
struct KnownSetting {
  enum Type { INT, STRING } type = INT;
  // A larger value is further progress (the level reached, the coin total): a copy of the game
  // that holds less must not write over it.
  bool progress = false;
};
using KnownSettings = std::map<std::string, KnownSetting, std::less<>>;

// What a stored text turned out to hold.
struct SettingsReading {
  enum Kind {
    EXACT,       // written by this game and whole
    REPAIRABLE,  // changed by hand or converted (line ends, checksum), yet every line is a known
                 // key with a value of its type: the values hold, the text wants writing again
    NEWER,       // written by a newer game: the known keys it could read, never to be written over
    DAMAGED,     // nothing trustworthy
  } kind = DAMAGED;
  SettingsMap values;
  std::string problem;  // in plain words, for all but EXACT
  int version = 0;      // NEWER: the format version it is written in
};

class SettingsSerializer {
 public:
  static constexpr int FORMAT_VERSION = 1;

  // Keys that Serialize cannot write (see IsValidKey) are left out; the stores never hold one.
  static std::string Serialize(const SettingsMap& values);
  // On success fills `values` (replacing what it held) and returns true. On failure leaves
  // `values` untouched and puts a plain-words reason into `error`.
  static bool Parse(std::string_view text, SettingsMap& values, std::string& error);
  // Parse first; then, for a text it refuses, whether it is a newer game's or one whose lines
  // are all still `known` keys with values of their type.
  static SettingsReading Read(std::string_view text, const KnownSettings& known);
  // Whether `stored` holds a larger value than `ours` for a progress key of `known`.
  static bool HoldsFurtherProgress(const SettingsMap& stored, const SettingsMap& ours, const KnownSettings& known);

  // A key is one or more printable ASCII characters, none of them a space.
  static bool IsValidKey(std::string_view key);
  // The escaping used for string values: backslash, quote, and control bytes as \n \t \r \xHH.
  static std::string EscapeString(std::string_view raw);
  static std::uint32_t Checksum(std::string_view bytes);
};
