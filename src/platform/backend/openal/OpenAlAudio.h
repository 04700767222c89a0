// Sound through the OpenAL 1.1 API (OpenAL Soft, the desktop window's). Sounds are rendered and
// handed to the device once it opens, one a frame when they were added before;
// cues share a small pool of voices (the oldest gives way when all are busy) and the music has
// a voice of its own. A device that cannot be opened is reported in one line and the game plays
// on in silence.
#pragma once
#include <AL/alc.h>

#include <cstdint>
#include <vector>

#include "platform/services/BufferedAudioDevice.h"

class OpenAlAudio : public BufferedAudioDevice {
 public:
  static constexpr int VOICES = 16;

  OpenAlAudio() = default;
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  void Start() override;
  bool IsOpen() const override { return _context != nullptr; }

 private:
  Made MakeBuffer(unsigned buffer, const std::vector<std::int16_t>& samples, int rate) override;
  void StartLoopVoice() override;
  void StopLoopVoice() override;
  void PlayVoice(unsigned buffer, float pitch, float gain) override;
  void SetMasterGain(float gain) override;
  void Pause(bool pause) override;

  ALCdevice* _device = nullptr;
  ALCcontext* _context = nullptr;
  bool _paused = false;  // the output is paused (hidden)
  std::vector<unsigned> _pausedVoices;
  std::vector<unsigned> _made;  // every buffer made, to delete
  unsigned _voices[VOICES] = {};
  std::uint64_t _voiceStarted[VOICES] = {};
  std::uint64_t _cues = 0;
  unsigned _loopVoice = 0;
};
