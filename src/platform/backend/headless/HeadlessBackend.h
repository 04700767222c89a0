// The headless backend: the whole frame loop with a fixed frame time of 1/60 s and no window,
// as fast as the machine goes. Tests, the autoplayer, benchmarks and the level checker use it.
// Nothing is drawn while it runs (see render/Drawing.h).
#pragma once
#include "platform/Callback.h"

class HeadlessBackend {
 public:
  static constexpr float FRAME_TIME = 1.0f / 60.0f;
  // Calls `frame` until it returns false or `maxFrames` frames have run (-1: no limit).
  // Returns the number of frames run.
  static long long Run(const Callback<bool(float)>& frame, long long maxFrames);
};
