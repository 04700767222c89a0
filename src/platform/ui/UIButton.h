// A button: a tap on it calls `onClick`. The screen content binds it to a handler (the Btn...
// operations of the screens). Its look is the UIImage (and child UILabel) on its object.
#pragma once

#include "platform/Callback.h"
#include "platform/ui/UIControl.h"

class UIButton : public UIControl {
 public:
  Callback<void()> onClick;
  int clickCount = 0;  // taps taken, for tests and the autoplayer's checks

  void Press() override;
};
