// The ways the executable runs the game.
#pragma once
#include <string>

#include "app/CommandLine.h"

int RunGame(const CommandLine& cl, const std::string& dataDir);
int RunLevelCheck(const CommandLine& cl);
#ifdef __EMSCRIPTEN__
int RunWeb();
#endif
