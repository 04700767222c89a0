// An animation controller on a figure, an arrow or the bar: named states per layer with a
// normalized time, bool and int parameters, and the clips playing. The states drive procedural
// poses (see Poses.h); nothing here loads recorded animation.
// An animator whose transition cannot fire until a parameter or its state changes (most figures,
// most of the time: standing in a tube, running a long way) leaves the frame loop and counts the
// frames it misses; its clock catches up, frame by frame as it would have run, when it is read or
// woken, and before a frame of another length begins.
#pragma once
#include <cstdint>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"

class Animator : public Component {
 public:
  // Both are set before the animator starts; a speed changed later counts from the next frame
  // the animator runs.
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1.0f;

  ~Animator() override;
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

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
  // The same without a list: the clip's name, empty when none plays.
  const std::string& CurrentClip(int layer = 0) const;
  // Seconds since the current state began on a layer.
  float StateSeconds(int layer = 0) const;

  // The state playing on a layer as its number in the controller's states; -1 for a state the
  // controller does not have (or no controller).
  int CurrentState(int layer = 0) const;

  // Parameters by name, or by the id a name is interned to once (the same for every animator).
  static int ParameterId(const std::string& name);
  void SetBool(const std::string& name, bool value) { SetBool(ParameterId(name), value); }
  bool GetBool(const std::string& name) const { return GetBool(ParameterId(name)); }
  void SetInteger(const std::string& name, int value) { SetInteger(ParameterId(name), value); }
  int GetInteger(const std::string& name) const { return GetInteger(ParameterId(name)); }
  void SetBool(int id, bool value) { SetInteger(id, value ? 1 : 0); }
  bool GetBool(int id) const { return GetInteger(id) != 0; }
  void SetInteger(int id, int value);
  int GetInteger(int id) const {
    if (id < 0) return 0;
    const auto i = static_cast<std::size_t>(id);
    if (i < INLINE_PARAMETERS) return _parameters[i];
    return i - INLINE_PARAMETERS < _moreParameters.size() ? _moreParameters[i - INLINE_PARAMETERS] : 0;
  }

 private:
  // One frame's time on every layer.
  void Advance(float dt) const;
  // Plays the state the controller's transition answers, if it is another one; true if it did.
  bool TakeTransition();
  // Idling: out of the frame loop, counting the frames missed while enabled. It starts in the
  // animator's own OnFrame.
  void StartIdling();
  // Adds the frames missed so far; the last frame counted is this one once the frame loop has
  // passed the animator, else the one before.
  void CatchUp() const;
  std::uint64_t LastFrameToCount() const;
  void StartCounting(std::uint64_t counted);
  void StopCounting();
  static void CatchUpAll();

  // What a frame reads first, the names after.
  struct Layer {
    int stateIndex = -1;  // in the controller's states
    float normalizedTime = 0;
    float seconds = 0;
    std::string state;
    std::string clip;
  };
  // Plays the state found at `stateIndex` of the controller (-1: none) under `stateName`.
  void PlayState(const std::string& stateName, int stateIndex, int layer, float normalizedTime);
  const AnimState* StateOf(const Layer& l) const;
  Layer& LayerAt(int layer);
  const Layer* FindLayer(int layer) const;

  Layer& LayerNumber(std::size_t i) const { return i == 0 ? _baseLayer : _moreLayers[i - 1]; }

  // The base layer and the game's few parameters live in the animator itself, what a frame reads
  // side by side: every figure's animator runs every frame, and each block on the heap would be
  // one more memory fetch.
  static constexpr std::size_t INLINE_PARAMETERS = 8;
  std::size_t _layerCount = 0;
  std::array<int, INLINE_PARAMETERS> _parameters{};  // by parameter id; bools as 0 and 1
  // Mutable: reading the clock of an idle animator first adds the frames it missed.
  mutable Layer _baseLayer;
  mutable std::vector<Layer> _moreLayers;  // layers 1 and up
  mutable std::uint64_t _countedFrame = 0;  // while counting: the last frame in the layers' times
  std::size_t _countingAt = NOT_COUNTING;   // place among the animators counting missed frames
  static constexpr std::size_t NOT_COUNTING = static_cast<std::size_t>(-1);
  std::vector<int> _moreParameters;  // ids from INLINE_PARAMETERS on
  bool _playbackStopped = false;
};
