// The Web Audio backend: the context and its gains, buffers made from the synthesised samples,
// cues, the music loop, mute and pause. The page's side lives in Module['mmAudio'].
#include "platform/backend/web/WebAudio.h"

#include <emscripten.h>

#include <cstdint>

// clang-format off
// 1 when the context is open, 0 when the browser refuses it.
EM_JS(int, mm_audio_open, (int voices), {
  try {
    var Context = window['AudioContext'] || window['webkitAudioContext'];
    var context = new Context();
    var master = context.createGain();
    master.connect(context.destination);
    Module['mmAudio'] = { context: context, master: master, buffers: [null], voices: [], most: voices, loop: null };
    return 1;
  } catch (e) {
    return 0;
  }
});
// The buffer's number (from 1), or 0 when the context refuses the samples.
EM_JS(int, mm_audio_buffer, (const std::int16_t* samples, int count, int rate), {
  var audio = Module['mmAudio'];
  try {
    var buffer = audio.context.createBuffer(1, count, rate);
    var channel = buffer.getChannelData(0);
    for (var i = 0; i < count; ++i) channel[i] = HEAP16[(samples >> 1) + i] / 32768;
    audio.buffers.push(buffer);
    return audio.buffers.length - 1;
  } catch (e) {
    return 0;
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
    OpenFailed();
    return;
  }
  _open = true;
  Opened();
}

// A sound made again gets a new buffer; a page that is never tapped makes none.
WebAudio::Made WebAudio::MakeBuffer(unsigned, const std::vector<std::int16_t>& samples, int rate) {
  const int buffer = mm_audio_buffer(samples.data(), static_cast<int>(samples.size()), rate);
  return {static_cast<unsigned>(buffer), buffer == 0};
}

void WebAudio::PlayVoice(unsigned buffer, float pitch, float gain) {
  mm_audio_play(static_cast<int>(buffer), pitch, gain, 0);
}

void WebAudio::StartLoopVoice() {
  const unsigned buffer = LoopBuffer();
  if (!buffer) {
    mm_audio_stop_loop();
    return;
  }
  mm_audio_play(static_cast<int>(buffer), 1.0, LoopGain(), 1);
}

void WebAudio::StopLoopVoice() { mm_audio_stop_loop(); }

void WebAudio::SetMasterGain(float gain) { mm_audio_gain(gain); }

void WebAudio::Pause(bool pause) { mm_audio_pause(pause ? 1 : 0); }
