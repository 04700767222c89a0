// Sound in the browser, straight through Web Audio: one audio context, opened on the first tap
// (as browsers require), a master gain for the game's switch, a gain node per cue and one for the
// music loop. Sounds are rendered and handed to the context once it opens, one a frame when they
// were added before; at most VOICES cues sound at once (the oldest gives way). A page whose
// browser refuses sound says so in one line and plays on in silence.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Audio.h"

class WebAudio : public AudioDevice {
 public:
  static constexpr int VOICES = 16;

  void AddSound(const std::string& name, const SoundRecipe& recipe) override;
  void Play(const std::string& name, float pitch, float gain) override;
  void PlayLoop(const std::string& name, float gain) override;
  void StopLoop() override;
  void SetMuted(bool muted) override;
  void SetSuspended(bool suspended) override;
  void Start() override;
  void Update() override;

 private:
  void Upload(const std::string& name, const SoundRecipe& recipe);
  int BufferOf(const std::string& name) const;
  void StartLoopVoice();

  bool _open = false;
  bool _failed = false;
  bool _muted = false;
  bool _suspended = false;
  std::vector<std::pair<std::string, SoundRecipe>> _waiting;  // added before Start
  // A dozen sounds: a list is searched as fast as a map, and keeps the page smaller.
  std::vector<std::pair<std::string, int>> _buffers;  // name, the page's buffer number
  std::string _loop;
  float _loopGain = 0;
};
