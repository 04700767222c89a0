// What the page around the game can see of it: the built-in player's next tap (for the browser
// test's real touch taps), a small state object, the analytics lines (the console and a
// bounded ring in localStorage, since the page has no files) and the log, by level.
#pragma once
#include <string>

#include "platform/Log.h"

class PageBridge {
 public:
  // window.mmTapHint = {id, x, y}, in CSS pixels.
  static void TapHint(int id, float cssX, float cssY);
  // window.mmState = {level, coins, screen, presses, advert}: presses is the number of presses
  // the game has latched, advert whether a test advert covers the game.
  static void PublishState(int level, int coins, const std::string& screen, unsigned long presses, bool advert);
  // console.log, and the newest 200 lines under "meeple-muster.analytics".
  static void AnalyticsLine(const std::string& line);
  // A log line to the console: errors as console.error (a page test fails on them), warnings as
  // console.warn, the rest as console.log.
  static void ConsoleLine(const LogLine& line);
};
