// One arrow of a tube (entry or exit): fades its picture in and out instead of switching it, and
// restarts its bobbing animation. The arrow's picture is the renderer on the same scene object;
// its material colour's alpha is what the fades change.
#pragma once
#include "core/ConnectionList.h"
#include "platform/scene/Component.h"

class MeshRenderer;

class ArrowsSynch : public Component {
 public:
  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override;

  // The arrow's picture: the colour carrier the fades read and write (null if the scene forgot it).
  MeshRenderer* ArrowImage() const;

  void FadeIn();
  void FadeOut();
  void ResetAnimation();

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  Routine FadeInRoutine();
  Routine FadeOutRoutine();
  ConnectionList _subscriptions;
};
