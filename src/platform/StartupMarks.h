// Named moments of the game's start-up, for finding where its time goes: in the browser each is a
// performance mark "mm:<step>" (scripts/web-startup prints them); elsewhere they cost nothing.
#pragma once

void StartupMark(const char* step);
