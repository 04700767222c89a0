// What buttons and toggles share: a control takes a tap that lands on its UIRect while it is
// visible (its object active in the hierarchy) and enabled (the component enabled and
// `interactable` set). UIInput finds the front-most such control and calls Press.
#pragma once
#include "platform/scene/Component.h"

class UIControl : public Component {
 public:
  bool interactable = true;

  bool AcceptsTaps() const { return interactable && IsActiveAndEnabled(); }
  // The tap's action: a button clicks, a toggle flips.
  virtual void Press() = 0;
};
