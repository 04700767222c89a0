// Toggle state changes and their look.
#include "platform/ui/UIToggle.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

// A state change is stored and shown before the handler runs, so the handler meets the new look as
// well; setting the state it already has repaints nothing and calls nobody.
void UIToggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  if (auto call = onValueChanged) call(*this);
}

void UIToggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowState();
}

void UIToggle::ShowState() {
  if (!gameObject) return;
  if (auto* image = GetComponent<UIImage>()) image->color = _isOn ? onColor : offColor;
  if (SceneObject* mark = checkmark.Get()) mark->SetActive(_isOn);
  if (SceneObject* k = knob.Get())
    if (auto* rect = k->GetComponent<UIRect>()) {
      const float x = _isOn ? 0.72f : 0.28f;
      // Both anchors get the same x, and the zeroed offset leaves the knob exactly there.
      rect->anchorMin.x = rect->anchorMax.x = x;
      rect->anchoredPosition.x = 0;
    }
}
