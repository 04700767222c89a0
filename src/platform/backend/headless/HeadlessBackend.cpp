// The headless frame loop.
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/Callback.h"
#include "platform/render/Drawing.h"

long long HeadlessBackend::Run(const Callback<bool(float)>& frame, long long maxFrames) {
  // No screen: what only changes the look is not worked out while the loop runs.
  const bool drawn = Drawing::Drawn();
  Drawing::SetDrawn(false);
  long long frames = 0;
  while (maxFrames < 0 || frames < maxFrames) {
    ++frames;
    if (!frame(FRAME_TIME)) break;
  }
  Drawing::SetDrawn(drawn);
  return frames;
}
