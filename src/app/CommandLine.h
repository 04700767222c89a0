// The command line of the desktop and headless builds.
#pragma once
#include <optional>
#include <string>

struct CommandLine {
  bool headless = false;
  long long frames = -1;  // stop after this many frames; -1: run until the game ends
  std::string dataDir;    // empty: the per-user data directory
  std::string levelsFile; // empty: the shipped level document
  std::optional<unsigned> seed;
  int autoplay = 0;  // levels for the built-in player; 0: no autoplay
  std::string strategy = "best";
  std::string report;  // file path, "-" for standard output, empty: none
  bool checkLevels = false;
  std::string screenshot;
  bool noAds = false;
  bool help = false;
  bool version = false;
};

// Parses argv; on a bad option returns nothing and puts the reason in `error`.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error);
const char* UsageText();
