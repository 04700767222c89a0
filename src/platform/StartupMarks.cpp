// The browser's performance marks; nothing in the other builds.
#include "platform/StartupMarks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, mm_startup_mark, (const char* step), {
  if (typeof performance === 'object' && performance.mark) performance.mark('mm:' + UTF8ToString(step));
});
// clang-format on

void StartupMark(const char* step) { mm_startup_mark(step); }
#else
void StartupMark(const char*) {}
#endif
