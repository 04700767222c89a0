// The headless frame loop.
#include "platform/backend/headless/HeadlessBackend.h"

long long HeadlessBackend::Run(const std::function<bool(float)>& frame, long long maxFrames) {
  long long frames = 0;
  while (maxFrames < 0 || frames < maxFrames) {
    ++frames;
    if (!frame(FRAME_TIME)) break;
  }
  return frames;
}
