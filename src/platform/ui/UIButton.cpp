// A tap on a button runs its handler.
#include "platform/ui/UIButton.h"

void UIButton::Press() {
  ++clickCount;
  // A copy, so a handler that rebinds or destroys the button finishes safely.
  if (auto call = onClick) call();
}
