// The screen's size and density, and their reset.
#include "platform/Screen.h"

#include "platform/ProcessState.h"

const bool Screen::_resetRegistered = ProcessState::OnReset([] {
  SetSize(1080, 1920);
  SetDpi(480);
});

void Screen::SetSize(int width, int height) {
  _width = width > 0 ? width : 1;
  _height = height > 0 ? height : 1;
}

void Screen::SetDpi(float dpi) { _dpi = dpi; }
