// The OpenAL backend: opening the device, buffers and voices, the music loop, mute and pause.
#include "platform/backend/openal/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

OpenAlAudio::~OpenAlAudio() {
  if (!_context) return;
  alSourceStopv(VOICES, _voices);
  alDeleteSources(VOICES, _voices);
  alSourceStop(_loopVoice);
  alDeleteSources(1, &_loopVoice);
  for (unsigned& buffer : _made) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(_context);
  alcCloseDevice(_device);
}

void OpenAlAudio::Start() {
  if (_context || _failed) return;
  _device = alcOpenDevice(nullptr);
  _context = _device ? alcCreateContext(_device, nullptr) : nullptr;
  if (!_context || !alcMakeContextCurrent(_context)) {
    if (_context) alcDestroyContext(_context);
    if (_device) alcCloseDevice(_device);
    _context = nullptr;
    _device = nullptr;
    OpenFailed();
    return;
  }
  alGetError();
  alGenSources(VOICES, _voices);
  alGenSources(1, &_loopVoice);
  alSourcei(_loopVoice, AL_LOOPING, AL_TRUE);
  // Mono cues at the listener: no distance model to fight with.
  for (unsigned voice : _voices) alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(_loopVoice, AL_SOURCE_RELATIVE, AL_TRUE);
  Opened();
}

// A sound made again fills its old buffer; samples the device refuses leave the buffer silent.
OpenAlAudio::Made OpenAlAudio::MakeBuffer(unsigned buffer, const std::vector<std::int16_t>& samples, int rate) {
  if (!buffer) {
    alGenBuffers(1, &buffer);
    _made.push_back(buffer);
  }
  alGetError();
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
               rate);
  return {buffer, alGetError() != AL_NO_ERROR};
}

void OpenAlAudio::PlayVoice(unsigned buffer, float pitch, float gain) {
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
  alSourcef(voice, AL_PITCH, pitch);
  alSourcef(voice, AL_GAIN, gain);
  alSourcePlay(voice);
  _voiceStarted[chosen] = ++_cues;
}

void OpenAlAudio::StartLoopVoice() {
  alSourceStop(_loopVoice);
  const unsigned buffer = LoopBuffer();
  if (!buffer) return;
  alSourcei(_loopVoice, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(_loopVoice, AL_GAIN, LoopGain());
  alSourcePlay(_loopVoice);
  // Hidden: the loop waits with the paused voices.
  if (_paused) {
    alSourcePause(_loopVoice);
    if (std::find(_pausedVoices.begin(), _pausedVoices.end(), _loopVoice) == _pausedVoices.end())
      _pausedVoices.push_back(_loopVoice);
  }
}

void OpenAlAudio::StopLoopVoice() { alSourceStop(_loopVoice); }

void OpenAlAudio::SetMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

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
