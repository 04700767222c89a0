// The panels over the bars the 5:4 view leaves on the screen: a dark band tinted to the level's
// sky above and below the view (or at its sides on a wide screen), with a light rim where it
// meets the view, so the HUD and the controls sit on a designed surface rather than a void.
// Each frame it fits the bands to the main camera's viewport; the camera still clears the bars
// to black before it draws, the bands are only painted over them.
#pragma once
#include "core/ConnectionList.h"
#include "platform/Color.h"
#include "platform/scene/Component.h"

class SceneObject;
class UIImage;

class BarPanels : public Component {
 public:
  enum Side { TOP, BOTTOM, LEFT, RIGHT };
  // One band per side, each with a UIRect and a UIImage, laid out under the canvas.
  SceneObject* bands[4] = {};
  // The thin rim of each band along the view's edge, and a soft glow of the sky beside it.
  UIImage* rims[4] = {};
  UIImage* glows[4] = {};

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void ColorBars(Color sky);
  // The band's colour for a sky colour: the sky's hue, dark enough for white text on it.
  static Color BandColor(Color sky);
  static Color RimColor(Color sky);
  static Color GlowColor(Color sky);

 private:
  void Fit();
  ConnectionList _subscriptions;
};
