// The OpenAL backend: opening the device, buffers and voices, the music loop, mute and pause.
#include "platform/backend/openal/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "platform/Log.h"

OpenAlAudio::~OpenAlAudio() {
  if (!_context) return;
  alSourceStopv(VOICES, _voices);
  alDeleteSources(VOICES, _voices);
  alSourceStop(_loopVoice);
  alDeleteSources(1, &_loopVoice);
  for (auto& [name, buffer] : _buffers) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(_context);
  alcCloseDevice(_device);
}

void OpenAlAudio::Start() {
  if (_context || _failed) return;
  _device = alcOpenDevice(nullptr);
  _context = _device ? alcCreateContext(_device, nullptr) : nullptr;
  if (!_context || !alcMakeContextCurrent(_context)) {
    Log::Warning("No sound: the audio device cannot be opened; the game plays on silently");
    if (_context) alcDestroyContext(_context);
    if (_device) alcCloseDevice(_device);
    _context = nullptr;
    _device = nullptr;
    _failed = true;
    _waiting.clear();
    return;
  }
  alGetError();
  alGenSources(VOICES, _voices);
  alGenSources(1, &_loopVoice);
  alSourcei(_loopVoice, AL_LOOPING, AL_TRUE);
  // Mono cues at the listener: no distance model to fight with.
  for (unsigned voice : _voices) alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(_loopVoice, AL_SOURCE_RELATIVE, AL_TRUE);
  ApplyGain();
  StartLoopVoice();
  if (_suspended) Pause(true);
}

// Sounds are made once the device is open: a browser page that is never tapped makes none.
void OpenAlAudio::AddSound(const std::string& name, const SoundRecipe& recipe) {
  if (_failed) return;
  if (_context)
    Upload(name, recipe);
  else
    _waiting.emplace_back(name, recipe);
}

// One waiting sound a frame, so that opening the device mid-game costs no long frame.
void OpenAlAudio::Update() {
  if (!_context || _waiting.empty()) return;
  Upload(_waiting.front().first, _waiting.front().second);
  _waiting.erase(_waiting.begin());
  if (_waiting.empty()) _waiting.shrink_to_fit();
}

unsigned OpenAlAudio::BufferOf(const std::string& name) const {
  for (const auto& [bufferName, buffer] : _buffers)
    if (bufferName == name) return buffer;
  return 0;
}

void OpenAlAudio::Upload(const std::string& name, const SoundRecipe& recipe) {
  const std::vector<std::int16_t> samples = SoundSynth::Render(recipe);
  if (samples.empty()) return;
  unsigned buffer = BufferOf(name);
  if (!buffer) {
    alGenBuffers(1, &buffer);
    _buffers.emplace_back(name, buffer);
  }
  alGetError();
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
               SoundSynth::SampleRate(recipe));
  if (alGetError() != AL_NO_ERROR) Log::Warning("The audio device refused the sound \"" + name + "\"; it stays silent");
  // The music may have been asked for before its sound was made.
  if (name == _loop) StartLoopVoice();
}

void OpenAlAudio::Play(const std::string& name, float pitch, float gain) {
  // A cue meant for a hidden window is dropped, not kept for later.
  if (!_context || _paused) return;
  const unsigned buffer = BufferOf(name);
  if (!buffer) return;
  // A free voice, else the one that started longest ago.
  int chosen = 0;
  for (int i = 0; i < VOICES; ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(_voices[i], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      chosen = i;
      break;
    }
    if (_voiceStarted[i] < _voiceStarted[chosen]) chosen = i;
  }
  const unsigned voice = _voices[chosen];
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(voice, AL_PITCH, std::clamp(pitch, 0.25f, 4.0f));
  alSourcef(voice, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
  alSourcePlay(voice);
  _voiceStarted[chosen] = ++_cues;
}

void OpenAlAudio::PlayLoop(const std::string& name, float gain) {
  _loop = name;
  _loopGain = gain;
  StartLoopVoice();
}

void OpenAlAudio::StartLoopVoice() {
  if (!_context) return;
  alSourceStop(_loopVoice);
  const unsigned buffer = _loop.empty() ? 0 : BufferOf(_loop);
  if (!buffer) return;
  alSourcei(_loopVoice, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(_loopVoice, AL_GAIN, std::clamp(_loopGain, 0.0f, 1.0f));
  alSourcePlay(_loopVoice);
  // Hidden: the loop waits with the paused voices.
  if (_paused) {
    alSourcePause(_loopVoice);
    if (std::find(_pausedVoices.begin(), _pausedVoices.end(), _loopVoice) == _pausedVoices.end())
      _pausedVoices.push_back(_loopVoice);
  }
}

void OpenAlAudio::StopLoop() {
  _loop.clear();
  if (_context) alSourceStop(_loopVoice);
}

void OpenAlAudio::SetMuted(bool muted) {
  _muted = muted;
  ApplyGain();
}

void OpenAlAudio::ApplyGain() {
  if (_context) alListenerf(AL_GAIN, _muted ? 0.0f : 1.0f);
}

void OpenAlAudio::SetSuspended(bool suspended) {
  _suspended = suspended;
  if (_context && _paused != suspended) Pause(suspended);
}

void OpenAlAudio::Pause(bool pause) {
  _paused = pause;
  // The voices are paused rather than the device: OpenAL Soft's file output loses its header
  // when its device is paused and resumed.
  if (pause) {
    _pausedVoices.clear();
    auto keep = [&](unsigned voice) {
      ALint state = AL_STOPPED;
      alGetSourcei(voice, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) _pausedVoices.push_back(voice);
    };
    for (unsigned voice : _voices) keep(voice);
    keep(_loopVoice);
    if (!_pausedVoices.empty()) alSourcePausev(static_cast<ALsizei>(_pausedVoices.size()), _pausedVoices.data());
  } else {
    if (!_pausedVoices.empty()) alSourcePlayv(static_cast<ALsizei>(_pausedVoices.size()), _pausedVoices.data());
    _pausedVoices.clear();
  }
}
