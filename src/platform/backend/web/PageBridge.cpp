// The page's side of the bridge, in small JS helpers. Names the page reads are quoted, so a
// minifier that renames properties leaves them as they are.
#include "platform/backend/web/PageBridge.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, mm_tap_hint, (int id, double x, double y), {
  window['mmTapHint'] = { 'id': id, 'x': x, 'y': y };
});
EM_JS(void, mm_publish_state, (int level, int coins, const char* screen, double presses, int advert), {
  window['mmState'] = { 'level': level, 'coins': coins, 'screen': UTF8ToString(screen), 'presses': presses,
                        'advert': !!advert };
});
// The lines reach the console in their order, in a task of their own right after the start-up
// or frame that logged them: a console warning costs the page a stack trace, and the start-up
// up to the first frame logs a few.
EM_JS(void, mm_console_line, (int level, const char* text), {
  var lines = Module['mmConsoleLines'];
  if (!lines) {
    lines = Module['mmConsoleLines'] = [];
    setTimeout(function () {
      Module['mmConsoleLines'] = null;
      lines.forEach(function (l) {
        if (l[0] == 2) console.error(l[1]);
        else if (l[0] == 1) console.warn(l[1]);
        else console.log(l[1]);
      });
    }, 0);
  }
  lines.push([level, UTF8ToString(text)]);
});
EM_JS(void, mm_analytics_line, (const char* line), {
  var text = UTF8ToString(line);
  console.log('analytics ' + text);
  try {
    var key = 'meeple-muster.analytics';
    var ring = JSON.parse(window['localStorage'].getItem(key) || '[]');
    if (!Array.isArray(ring)) ring = [];
    ring.push(text);
    while (ring.length > 200) ring.shift();
    window['localStorage'].setItem(key, JSON.stringify(ring));
  } catch (e) {}
});
// clang-format on

void PageBridge::TapHint(int id, float cssX, float cssY) { mm_tap_hint(id, cssX, cssY); }
void PageBridge::PublishState(int level, int coins, const std::string& screen, unsigned long presses, bool advert) {
  mm_publish_state(level, coins, screen.c_str(), static_cast<double>(presses), advert ? 1 : 0);
}
void PageBridge::AnalyticsLine(const std::string& line) { mm_analytics_line(line.c_str()); }
void PageBridge::ConsoleLine(const LogLine& line) {
  const int level = line.level == LogLevel::ERROR ? 2 : line.level == LogLevel::WARNING ? 1 : 0;
  mm_console_line(level, line.text.c_str());
}
