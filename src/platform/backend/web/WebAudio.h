// Sound in the browser, straight through Web Audio: one audio context, opened on the first tap
// (as browsers require), a master gain for the game's switch, a gain node per cue and one for the
// music loop. Sounds are rendered and handed to the context once it opens, one a frame when they
// were added before; at most VOICES cues sound at once (the oldest gives way). A page whose
// browser refuses sound says so in one line and plays on in silence.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/services/BufferedAudioDevice.h"

class WebAudio : public BufferedAudioDevice {
 public:
  static constexpr int VOICES = 16;

  void Start() override;
  bool IsOpen() const override { return _open; }

 private:
  Made MakeBuffer(unsigned buffer, const std::vector<std::int16_t>& samples, int rate) override;
  void StartLoopVoice() override;
  void StopLoopVoice() override;
  void PlayVoice(unsigned buffer, float pitch, float gain) override;
  void SetMasterGain(float gain) override;
  void Pause(bool pause) override;

  bool _open = false;
};
