// The device-independent half of a sound output: waiting sounds, buffers by name, the music.
#include "platform/services/BufferedAudioDevice.h"

#include <algorithm>

#include "platform/Log.h"

void BufferedAudioDevice::OpenFailed() {
  Log::Warning("No sound: the audio device cannot be opened; the game plays on silently");
  _failed = true;
  _waiting.clear();
}

void BufferedAudioDevice::Opened() {
  SetMasterGain(_muted ? 0.0f : 1.0f);
  StartLoopVoice();
  if (_suspended) Pause(true);
}

// Sounds are made once the output is open.
void BufferedAudioDevice::AddSound(const std::string& name, const SoundRecipe& recipe) {
  if (_failed) return;
  if (IsOpen())
    Upload(name, recipe);
  else
    _waiting.emplace_back(name, recipe);
}

// One waiting sound a frame, so that opening the output mid-game costs no long frame.
void BufferedAudioDevice::Update() {
  if (!IsOpen() || _waiting.empty()) return;
  Upload(_waiting.front().first, _waiting.front().second);
  _waiting.erase(_waiting.begin());
  if (_waiting.empty()) _waiting.shrink_to_fit();
}

unsigned BufferedAudioDevice::BufferOf(const std::string& name) const {
  for (const auto& [bufferName, buffer] : _buffers)
    if (bufferName == name) return buffer;
  return 0;
}

float BufferedAudioDevice::LoopGain() const { return std::clamp(_loopGain, 0.0f, 1.0f); }

void BufferedAudioDevice::Upload(const std::string& name, const SoundRecipe& recipe) {
  const std::vector<std::int16_t> samples = SoundSynth::Render(recipe);
  if (samples.empty()) return;
  const Made made = MakeBuffer(BufferOf(name), samples, SoundSynth::SampleRate(recipe));
  if (made.refused) Log::Warning("The audio device refused the sound \"" + name + "\"; it stays silent");
  if (!made.buffer) return;
  // A sound made again replaces the old one.
  bool replaced = false;
  for (auto& [bufferName, buffer] : _buffers)
    if (bufferName == name) {
      buffer = made.buffer;
      replaced = true;
    }
  if (!replaced) _buffers.emplace_back(name, made.buffer);
  // The music may have been asked for before its sound was made.
  if (name == _loop) StartLoopVoice();
}

void BufferedAudioDevice::Play(const std::string& name, float pitch, float gain) {
  // A cue meant for a hidden window or page is dropped, not kept for later.
  if (!IsOpen() || _suspended) return;
  const unsigned buffer = BufferOf(name);
  if (!buffer) return;
  PlayVoice(buffer, std::clamp(pitch, 0.25f, 4.0f), std::clamp(gain, 0.0f, 1.0f));
}

void BufferedAudioDevice::PlayLoop(const std::string& name, float gain) {
  _loop = name;
  _loopGain = gain;
  if (IsOpen()) StartLoopVoice();
}

void BufferedAudioDevice::StopLoop() {
  _loop.clear();
  if (IsOpen()) StopLoopVoice();
}

void BufferedAudioDevice::SetMuted(bool muted) {
  _muted = muted;
  if (IsOpen()) SetMasterGain(muted ? 0.0f : 1.0f);
}

void BufferedAudioDevice::SetSuspended(bool suspended) {
  const bool change = IsOpen() && _suspended != suspended;
  _suspended = suspended;
  if (change) Pause(suspended);
}
