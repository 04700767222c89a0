// The Web Audio backend: the context and its gains, buffers made from the synthesised samples,
// cues, the music loop, mute and pause. The page's side lives in Module['mmAudio'].
#include "platform/backend/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

#include "platform/Log.h"

// clang-format off
// 1 when the context is open, 0 when the browser refuses it.
EM_JS(int, mm_audio_open, (int voices), {
  try {
    var Context = window['AudioContext'] || window['webkitAudioContext'];
    var context = new Context();
    var master = context.createGain();
    master.connect(context.destination);
    Module['mmAudio'] = { context: context, master: master, buffers: [], voices: [], most: voices, loop: null };
    return 1;
  } catch (e) {
    return 0;
  }
});
// The buffer's number, or -1 when the context refuses the samples.
EM_JS(int, mm_audio_buffer, (const std::int16_t* samples, int count, int rate), {
  var audio = Module['mmAudio'];
  try {
    var buffer = audio.context.createBuffer(1, count, rate);
    var channel = buffer.getChannelData(0);
    for (var i = 0; i < count; ++i) channel[i] = HEAP16[(samples >> 1) + i] / 32768;
    audio.buffers.push(buffer);
    return audio.buffers.length - 1;
  } catch (e) {
    return -1;
  }
});
// A cue, or the music when `loop` is set (it replaces the music playing).
EM_JS(void, mm_audio_play, (int buffer, double pitch, double gain, int loop), {
  var audio = Module['mmAudio'];
  var context = audio.context;
  var source = context.createBufferSource();
  var level = context.createGain();
  source.buffer = audio.buffers[buffer];
  source.playbackRate.value = pitch;
  level.gain.value = gain;
  source.connect(level);
  level.connect(audio.master);
  if (loop) {
    if (audio.loop) audio.loop.stop();
    source.loop = true;
    audio.loop = source;
  } else {
    var voices = audio.voices;
    if (voices.length >= audio.most) voices.shift().stop();
    voices.push(source);
    source.onended = function() {
      var at = voices.indexOf(source);
      if (at >= 0) voices.splice(at, 1);
    };
  }
  source.start();
});
EM_JS(void, mm_audio_stop_loop, (), {
  var audio = Module['mmAudio'];
  if (audio.loop) audio.loop.stop();
  audio.loop = null;
});
EM_JS(void, mm_audio_gain, (double gain), {
  Module['mmAudio'].master.gain.value = gain;
});
// Suspending the context, not only silencing it, spares the phone's battery while hidden.
EM_JS(void, mm_audio_pause, (int pause), {
  var context = Module['mmAudio'].context;
  var done = pause ? context.suspend() : context.resume();
  if (done) done.catch(function() {});
});
// clang-format on

void WebAudio::Start() {
  if (_failed) return;
  if (_open) {
    // A context the browser kept waiting for a tap starts now.
    if (!_suspended) mm_audio_pause(0);
    return;
  }
  if (!mm_audio_open(VOICES)) {
    Log::Warning("No sound: the audio device cannot be opened; the game plays on silently");
    _failed = true;
    _waiting.clear();
    return;
  }
  _open = true;
  SetMuted(_muted);
  StartLoopVoice();
  if (_suspended) mm_audio_pause(1);
}

// Sounds are made once the context is open: a page that is never tapped makes none.
void WebAudio::AddSound(const std::string& name, const SoundRecipe& recipe) {
  if (_failed) return;
  if (_open)
    Upload(name, recipe);
  else
    _waiting.emplace_back(name, recipe);
}

// One waiting sound a frame, so that opening the context mid-game costs no long frame.
void WebAudio::Update() {
  if (!_open || _waiting.empty()) return;
  Upload(_waiting.front().first, _waiting.front().second);
  _waiting.erase(_waiting.begin());
  if (_waiting.empty()) _waiting.shrink_to_fit();
}

int WebAudio::BufferOf(const std::string& name) const {
  for (const auto& [bufferName, buffer] : _buffers)
    if (bufferName == name) return buffer;
  return -1;
}

void WebAudio::Upload(const std::string& name, const SoundRecipe& recipe) {
  const std::vector<std::int16_t> samples = SoundSynth::Render(recipe);
  if (samples.empty()) return;
  const int buffer = mm_audio_buffer(samples.data(), static_cast<int>(samples.size()), SoundSynth::SampleRate(recipe));
  if (buffer < 0) {
    Log::Warning("The audio device refused the sound \"" + name + "\"; it stays silent");
    return;
  }
  // A sound made again replaces the old one.
  bool replaced = false;
  for (auto& [bufferName, number] : _buffers)
    if (bufferName == name) {
      number = buffer;
      replaced = true;
    }
  if (!replaced) _buffers.emplace_back(name, buffer);
  // The music may have been asked for before its sound was made.
  if (name == _loop) StartLoopVoice();
}

void WebAudio::Play(const std::string& name, float pitch, float gain) {
  // A cue meant for a hidden page is dropped, not kept for later.
  if (!_open || _suspended) return;
  const int buffer = BufferOf(name);
  if (buffer < 0) return;
  mm_audio_play(buffer, std::clamp(pitch, 0.25f, 4.0f), std::clamp(gain, 0.0f, 1.0f), 0);
}

void WebAudio::PlayLoop(const std::string& name, float gain) {
  _loop = name;
  _loopGain = gain;
  StartLoopVoice();
}

void WebAudio::StartLoopVoice() {
  if (!_open) return;
  const int buffer = _loop.empty() ? -1 : BufferOf(_loop);
  if (buffer < 0) {
    mm_audio_stop_loop();
    return;
  }
  mm_audio_play(buffer, 1.0, std::clamp(_loopGain, 0.0f, 1.0f), 1);
}

void WebAudio::StopLoop() {
  _loop.clear();
  if (_open) mm_audio_stop_loop();
}

void WebAudio::SetMuted(bool muted) {
  _muted = muted;
  if (_open) mm_audio_gain(muted ? 0.0 : 1.0);
}

void WebAudio::SetSuspended(bool suspended) {
  if (_open && _suspended != suspended) mm_audio_pause(suspended ? 1 : 0);
  _suspended = suspended;
}
