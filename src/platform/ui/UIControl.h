// What buttons and toggles share: a control takes a tap that lands on its UIRect while it is
// visible (its object active in the hierarchy) and enabled (the component enabled and
// `interactable` set). UIInput finds the front-most such control and calls Press.
#pragma once
#include <vector>

#include "platform/scene/Component.h"

class UIControl : public Component {
 public:
  UIControl();
  ~UIControl() override;
  UIControl(const UIControl&) = delete;
  UIControl& operator=(const UIControl&) = delete;

  bool interactable = true;

  bool AcceptsTaps() const { return interactable && IsActiveAndEnabled(); }
  // The tap's action: a button clicks, a toggle flips.
  virtual void Press() = 0;

  // Every control alive on this thread, in no order: a search by name looks here before it
  // walks a whole scene.
  static const std::vector<UIControl*>& Alive();
};
