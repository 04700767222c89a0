// Toggle state changes and their look.
#include "platform/ui/UIToggle.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

void UIToggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  if (auto call = onValueChanged) call(*this);
}

void UIToggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowState();
}

void UIToggle::ShowState() {
  if (!gameObject) return;
  if (auto* image = GetComponent<UIImage>()) image->color = isOn ? onColor : offColor;
  if (SceneObject* mark = checkmark.Get()) mark->SetActive(isOn);
  if (SceneObject* k = knob.Get())
    if (auto* rect = k->GetComponent<UIRect>()) {
      const float x = isOn ? 0.72f : 0.28f;
      rect->anchorMin.x = rect->anchorMax.x = x;
      rect->anchoredPosition.x = 0;
    }
}
