// The game's sounds, each a recipe of tones made at start-up: no recordings to ship or license.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/services/SoundSynth.h"

// Every cue the sound manager names, and "Music", in a fixed order.
const std::vector<std::pair<std::string, SoundRecipe>>& GameSounds();
