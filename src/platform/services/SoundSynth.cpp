// Mixing a recipe's tones: an oscillator per tone, its envelope, an optional one-pole low pass,
// then one scale for the whole sound if it would pass the peak limit.
#include "platform/services/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float TWO_PI = 6.28318530718f;
// Every tone ends with this fade, so that no tone stops with a click.
constexpr float RELEASE_SECONDS = 0.006f;

// A sine from two parabolas, within 0.1% of the real one: a tenth of the cost of std::sin,
// which matters for the music's thousands of notes rendered while the game starts.
float FastSine(float f) {
  const float x = TWO_PI * (f < 0.5f ? f : f - 1.0f);  // -pi .. pi
  const float y = 1.2732395f * x - 0.4052847f * x * std::fabs(x);
  return 0.225f * (y * std::fabs(y) - y) + y;
}

// `f` is the phase within the period, 0 .. 1.
float Oscillator(Wave wave, float f, std::uint32_t& noise) {
  switch (wave) {
    case Wave::SINE: return FastSine(f);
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

}  // namespace

float SoundSynth::Note(float semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

float SoundSynth::Length(const SoundRecipe& recipe) {
  if (recipe.length > 0) return recipe.length;
  float end = 0;
  for (const Tone& tone : recipe.tones) end = std::max(end, tone.at + tone.length);
  return end;
}

std::vector<std::int16_t> SoundSynth::Render(const SoundRecipe& recipe) {
  const float rate = static_cast<float>(SampleRate(recipe));
  const std::size_t total = static_cast<std::size_t>(std::ceil(Length(recipe) * rate));
  std::vector<float> mix(total, 0.0f);
  if (total == 0) return {};
  std::uint32_t noise = 22222u;
  for (const Tone& tone : recipe.tones) {
    if (tone.length <= 0 || tone.at < 0) continue;
    const std::size_t start = static_cast<std::size_t>(tone.at * rate);
    const std::size_t count = static_cast<std::size_t>(tone.length * rate);
    // Per-sample factors: the glide and the decay are exponential, so each is one multiply.
    const float glide = tone.toHz > 0 && tone.hz > 0 ? std::log(tone.toHz / tone.hz) : 0.0f;
    const float hzStep = std::exp(glide / static_cast<float>(std::max<std::size_t>(count, 1)));
    const float decayStep = tone.decay > 0 ? std::exp(-1.0f / (tone.decay * rate)) : 1.0f;
    const std::size_t attackEnd = static_cast<std::size_t>(tone.attack * rate);
    const std::size_t releaseLength = std::min(count, static_cast<std::size_t>(RELEASE_SECONDS * rate) + 1);
    const float smoothing = std::clamp(tone.brightness, 0.01f, 1.0f);
    const float perSample = 1.0f / rate;
    float phase = 0, smoothed = 0, hz = tone.hz, decayed = 1.0f;
    for (std::size_t k = 0; k < count; ++k) {
      std::size_t index = start + k;
      if (index >= total) {
        if (!recipe.loop) break;
        index %= total;
      }
      float level = decayed;
      if (k < attackEnd) {
        level = static_cast<float>(k) / static_cast<float>(attackEnd);
      } else {
        decayed *= decayStep;
      }
      if (count - k < releaseLength) level *= static_cast<float>(count - k) / static_cast<float>(releaseLength);
      smoothed += smoothing * (Oscillator(tone.wave, phase, noise) - smoothed);
      mix[index] += tone.gain * level * smoothed;
      phase += hz * perSample;
      if (phase >= 1.0f) phase -= 1.0f;  // pitches stay below the sample rate: one wrap at most
      hz *= hzStep;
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
