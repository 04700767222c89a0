// Mixing a recipe's tones: an oscillator per tone, its envelope, an optional one-pole low pass,
// then one scale for the whole sound if it would pass the peak limit.
#include "platform/services/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float TWO_PI = 6.28318530718f;
// Every tone ends with this fade, so that no tone stops with a click.
constexpr float RELEASE_SECONDS = 0.006f;

float Oscillator(Wave wave, float phase, std::uint32_t& noise) {
  const float f = phase - std::floor(phase);
  switch (wave) {
    case Wave::SINE: return std::sin(TWO_PI * f);
    case Wave::TRIANGLE: return 4.0f * std::fabs(f - 0.5f) - 1.0f;
    case Wave::SQUARE: return f < 0.5f ? 1.0f : -1.0f;
    case Wave::SAW: return 2.0f * f - 1.0f;
    case Wave::NOISE:
      // Its own generator: sounds are the same on every run and draw nothing from the game's.
      noise = noise * 1664525u + 1013904223u;
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0;
}

float Envelope(const Tone& tone, float t) {
  float level = tone.attack > 0 && t < tone.attack ? t / tone.attack : 1.0f;
  if (tone.decay > 0 && t > tone.attack) level *= std::exp(-(t - tone.attack) / tone.decay);
  const float untilEnd = tone.length - t;
  if (untilEnd < RELEASE_SECONDS) level *= std::max(0.0f, untilEnd / RELEASE_SECONDS);
  return level;
}
}  // namespace

float SoundSynth::Note(float semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

float SoundSynth::Length(const SoundRecipe& recipe) {
  if (recipe.length > 0) return recipe.length;
  float end = 0;
  for (const Tone& tone : recipe.tones) end = std::max(end, tone.at + tone.length);
  return end;
}

std::vector<std::int16_t> SoundSynth::Render(const SoundRecipe& recipe, int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  const std::size_t total = static_cast<std::size_t>(std::ceil(Length(recipe) * rate));
  std::vector<float> mix(total, 0.0f);
  if (total == 0) return {};
  std::uint32_t noise = 22222u;
  for (const Tone& tone : recipe.tones) {
    if (tone.length <= 0 || tone.at < 0) continue;
    const std::size_t start = static_cast<std::size_t>(tone.at * rate);
    const std::size_t count = static_cast<std::size_t>(tone.length * rate);
    const float glide = tone.toHz > 0 && tone.hz > 0 ? std::log(tone.toHz / tone.hz) : 0.0f;
    const float smoothing = std::clamp(tone.brightness, 0.01f, 1.0f);
    float phase = 0, smoothed = 0;
    for (std::size_t k = 0; k < count; ++k) {
      std::size_t index = start + k;
      if (index >= total) {
        if (!recipe.loop) break;
        index %= total;
      }
      const float t = static_cast<float>(k) / rate;
      const float hz = glide != 0 ? tone.hz * std::exp(glide * t / tone.length) : tone.hz;
      smoothed += smoothing * (Oscillator(tone.wave, phase, noise) - smoothed);
      mix[index] += tone.gain * Envelope(tone, t) * smoothed;
      phase += hz / rate;
      if (phase > 1024.0f) phase -= 1024.0f;  // keeps the float's precision over long tones
    }
  }
  float peak = 0;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  const float scale = peak > PEAK_LIMIT ? PEAK_LIMIT / peak : 1.0f;
  std::vector<std::int16_t> samples(total);
  for (std::size_t i = 0; i < total; ++i)
    samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * scale, -1.0f, 1.0f) * 32767.0f));
  return samples;
}
