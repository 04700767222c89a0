// The veil over the view after a level build, fading in real time so a paused game still clears.
#include "ui/LevelFade.h"

#include <algorithm>

#include "core/EventsManager.h"
#include "core/EventsManagerExtension.h"
#include "platform/render/Camera.h"
#include "platform/routine/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "ui/BarPanels.h"

// A loaded level refills a countdown, which each frame drains and turns into the veil's opacity.
// The sky event only stores a tint for the next frame to apply, so the two events may come in
// either order.
void LevelFade::OnEnable() {
  _subscriptions.Listen(EventsManager::LevelLoadedEvent, this, &LevelFade::Cover);
  _subscriptions.Listen(EventsManagerExtension::PaintSkyEvent, this, &LevelFade::Tint);
}

void LevelFade::OnDisable() {
  _subscriptions.ReleaseAll();
}

void LevelFade::Cover() { _left = duration; }
void LevelFade::Tint(Color sky) { _color = BarPanels::BandColor(sky); }

void LevelFade::OnFrame() {
  if (!veil) return;
  _left = std::max(0.0f, _left - Time::UnscaledDeltaTime());
  // A duration of zero or less skips the division and leaves the veil clear.
  const float t = duration > 0 ? _left / duration : 0.0f;
  // Smoothstep eases both ends of the fade: half the time left gives alpha 0.5, a quarter gives
  // about 0.16.
  veil->color = {_color.r, _color.g, _color.b, t * t * (3.0f - 2.0f * t)};
  if (auto* rect = veil->GetComponent<UIRect>()) {
    const Camera* camera = Camera::Main();
    const ViewportRect v = camera ? camera->rect : ViewportRect{};
    rect->anchorMin = {v.x, v.y};
    rect->anchorMax = {v.x + v.width, v.y + v.height};
    rect->anchoredPosition = {0, 0};
    rect->size = {0, 0};
  }
}
