// Where the game keeps its per-user files (settings, analytics log) on the desktop, and making sure
// that folder exists. The command line's --data-dir overrides the default.
#pragma once
#include <string>

// $XDG_DATA_HOME/meeple-muster, else $HOME/.local/share/meeple-muster, else ./meeple-muster-data.
std::string DefaultDataDirectory();

// Creates the directory and any missing parents (mode 0700), like mkdir -p. True when it exists
// as a directory afterwards; otherwise false, with the reason in `whyNot` when given.
bool EnsureDirectory(const std::string& path, std::string* whyNot = nullptr);
