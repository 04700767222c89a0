// The drawn flag goes back to drawn with every process reset.
#include "platform/render/Drawing.h"

#include "platform/ProcessState.h"

const bool Drawing::_resetRegistered = ProcessState::OnReset([] { _drawn = true; });

void Drawing::SetDrawn(bool drawn) { _drawn = drawn; }
