// An on/off switch: a tap flips the state and calls `onValueChanged` with the toggle, so the
// handler reads the new state. Setting the state from code can skip the call.
//   checkmark   an object shown while on and hidden while off (the knob or tick), may be null
//   knob        an object with a UIRect that slides to the right end while on, the left while off
//   onColor, offColor   the colour of the toggle's own UIImage in each state
#pragma once

#include "platform/Callback.h"
#include "platform/Color.h"
#include "platform/Handle.h"
#include "platform/ui/UIControl.h"

class SceneObject;

class UIToggle : public UIControl {
 public:
  Callback<void(UIToggle&)> onValueChanged;
  Handle<SceneObject> checkmark;
  Handle<SceneObject> knob;
  Color onColor{0.30f, 0.80f, 0.45f, 1.0f};
  Color offColor{0.62f, 0.64f, 0.70f, 1.0f};

  bool IsOn() const { return _isOn; }
  // Changes the state; calls `onValueChanged` only when the state changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void Press() override { SetIsOn(!_isOn); }

  void OnEnable() override { ShowState(); }

 private:
  void ShowState();
  bool _isOn = true;  // changed through SetIsOn only, so its look follows
};
