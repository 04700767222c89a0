// A short fade over the 3D view when a level has been built: the new board comes up out of a dark
// veil in the band colour instead of appearing in a hard cut. Only the view is veiled; the HUD
// and the bands stay as they are. Purely visual: it blocks no tap and delays nothing.
#pragma once
#include "core/ConnectionList.h"
#include "platform/Color.h"
#include "platform/scene/Component.h"

class UIImage;

class LevelFade : public Component {
 public:
  float duration = 0.35f;  // seconds of real time from covered to clear
  UIImage* veil = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void Cover();
  void Tint(Color sky);

 private:
  float _left = 0.0f;
  Color _color{0, 0, 0, 1};
  ConnectionList _subscriptions;
};
