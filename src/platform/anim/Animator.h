// An animation controller on a figure, an arrow or the bar: named states per layer with a
// normalized time, bool and int parameters, and the clips playing. The states drive procedural
// poses (see FigurePoses.h); nothing here loads recorded animation.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1.0f;

  void OnCreate() override;
  void OnFrame() override;

  // Switches a layer to a state at once, from a normalized time (0 = start).
  void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);
  // Plays the current state of layer 0 again from the start.
  void Replay();
  // Recorded-frame playback is not used by the game; stopping it only clears the flag.
  void StopPlayback() { _playbackStopped = true; }

  const std::string& CurrentStateName(int layer = 0) const;
  float CurrentNormalizedTime(int layer = 0) const;
  // Names of the clips playing on a layer (at most one: no blending).
  std::vector<std::string> CurrentClips(int layer = 0) const;
  // Seconds since the current state began on a layer.
  float StateSeconds(int layer = 0) const;

  void SetBool(const std::string& name, bool value) { _bools[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value) { _ints[name] = value; }
  int GetInteger(const std::string& name) const;

 private:
  struct Layer {
    std::string state;
    std::string clip;
    float normalizedTime = 0;
    float seconds = 0;
  };
  Layer& LayerAt(int layer);
  const Layer* FindLayer(int layer) const;

  std::vector<Layer> _layers;
  std::map<std::string, bool> _bools;
  std::map<std::string, int> _ints;
  bool _playbackStopped = false;
};
