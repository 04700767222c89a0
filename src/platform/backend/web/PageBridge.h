// What the page around the game can see of it: the built-in player's next tap (for the browser
// test's real touch taps), a small state object, and the analytics lines (the console and a
// bounded ring in localStorage, since the page has no files).
#pragma once
#include <string>

class PageBridge {
 public:
  // window.mmTapHint = {id, x, y}, in CSS pixels.
  static void TapHint(int id, float cssX, float cssY);
  // window.mmState = {level, coins, screen}.
  static void PublishState(int level, int coins, const std::string& screen);
  // console.log, and the newest 200 lines under "meeple-muster.analytics".
  static void AnalyticsLine(const std::string& line);
};
