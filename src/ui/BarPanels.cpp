// Fitting and tinting the bands around the view.
#include "ui/BarPanels.h"

#include <algorithm>

#include "core/EventsManagerExtension.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

// Two separate paths feed the bands. A sky event recolours them through ColorBars, while Fit runs
// on enable and again each frame to follow the main camera's viewport. Both walk the arrays in
// Side order and skip null entries, so a partly filled set of panels still works.
void BarPanels::OnEnable() {
  _subscriptions.Listen(EventsManagerExtension::PaintSkyEvent, this, &BarPanels::ColorBars);
  Fit();
}
void BarPanels::OnDisable() { _subscriptions.ReleaseAll(); }
void BarPanels::OnFrame() { Fit(); }

Color BarPanels::BandColor(Color sky) {
  // A deep navy carries the sky's hue: white text keeps well over 7:1 on it whatever the sky.
  return {0.035f + sky.r * 0.2f, 0.045f + sky.g * 0.2f, 0.09f + sky.b * 0.2f, 1.0f};
}

// The 0.55 floor keeps the rim light even under a black sky, and a full channel lands exactly on
// 1.
Color BarPanels::RimColor(Color sky) {
  return {0.55f + sky.r * 0.45f, 0.55f + sky.g * 0.45f, 0.55f + sky.b * 0.45f, 0.9f};
}

Color BarPanels::GlowColor(Color sky) { return {sky.r, sky.g, sky.b, 0.22f}; }

void BarPanels::ColorBars(Color sky) {
  for (int i = 0; i < 4; ++i) {
    if (bands[i])
      if (auto* image = bands[i]->GetComponent<UIImage>()) image->color = BandColor(sky);
    if (rims[i]) rims[i]->color = RimColor(sky);
    if (glows[i]) glows[i]->color = GlowColor(sky);
  }
}

void BarPanels::Fit() {
  Camera* camera = Camera::Main();
  const ViewportRect view = camera ? camera->rect : ViewportRect{};
  // Clamping keeps a viewport that reaches past the screen from pushing a band's anchors outside 0
  // to 1.
  const float top = std::clamp(view.y + view.height, 0.0f, 1.0f), bottom = std::clamp(view.y, 0.0f, 1.0f);
  const float left = std::clamp(view.x, 0.0f, 1.0f), right = std::clamp(view.x + view.width, 0.0f, 1.0f);
  // Fractions of the canvas: each band spans from the screen's edge to the view's.
  const glm::vec2 from[4] = {{0, top}, {0, 0}, {0, 0}, {right, 0}};
  // For a full-width view with y 0.2 and height 0.6, the top band spans 0.8 to 1 and the bottom
  // one 0 to 0.2. Both side bands come out zero wide and are hidden below.
  const glm::vec2 to[4] = {{1, 1}, {1, bottom}, {left, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    SceneObject* band = bands[i];
    if (!band) continue;
    const bool shown = to[i].x - from[i].x > 1e-4f && to[i].y - from[i].y > 1e-4f;
    if (band->ActiveSelf() != shown) band->SetActive(shown);
    if (!shown) continue;
    if (auto* rect = band->GetComponent<UIRect>()) {
      rect->anchorMin = from[i];
      rect->anchorMax = to[i];
      rect->anchoredPosition = {0, 0};
      rect->size = {0, 0};
    }
  }
}
