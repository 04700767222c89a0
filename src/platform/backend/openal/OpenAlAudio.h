// Sound through the OpenAL 1.1 API (OpenAL Soft, the desktop window's). Sounds are rendered and
// handed to the device once it opens, one a frame when they were added before;
// cues share a small pool of voices (the oldest gives way when all are busy) and the music has
// a voice of its own. A device that cannot be opened is reported in one line and the game plays
// on in silence.
#pragma once
#include <AL/alc.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Audio.h"

class OpenAlAudio : public AudioDevice {
 public:
  static constexpr int VOICES = 16;

  OpenAlAudio() = default;
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  void AddSound(const std::string& name, const SoundRecipe& recipe) override;
  void Play(const std::string& name, float pitch, float gain) override;
  void PlayLoop(const std::string& name, float gain) override;
  void StopLoop() override;
  void SetMuted(bool muted) override;
  void SetSuspended(bool suspended) override;
  void Start() override;
  void Update() override;

  bool IsOpen() const { return _context != nullptr; }

 private:
  void Upload(const std::string& name, const SoundRecipe& recipe);
  unsigned BufferOf(const std::string& name) const;
  void ApplyGain();
  void StartLoopVoice();
  void Pause(bool pause);

  ALCdevice* _device = nullptr;
  ALCcontext* _context = nullptr;
  bool _failed = false;
  bool _muted = false;
  bool _suspended = false;
  bool _paused = false;  // the output is paused (hidden)
  std::vector<unsigned> _pausedVoices;
  std::vector<std::pair<std::string, SoundRecipe>> _waiting;  // added before Start
  // A dozen sounds: a list is searched as fast as a map, and keeps the page smaller.
  std::vector<std::pair<std::string, unsigned>> _buffers;
  unsigned _voices[VOICES] = {};
  std::uint64_t _voiceStarted[VOICES] = {};
  std::uint64_t _cues = 0;
  unsigned _loopVoice = 0;
  std::string _loop;
  float _loopGain = 0;
};
