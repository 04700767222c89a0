// Sounds made from recipes instead of recordings: a recipe is a list of tones (a wave, a pitch
// that may glide, an attack and a decay), mixed into 16-bit mono samples. The game writes its
// recipes as data; the audio backends render them once at start-up.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class Wave { SINE, TRIANGLE, SQUARE, SAW, NOISE };

struct Tone {
  float at = 0;           // seconds from the start of the sound
  float length = 0.2f;    // seconds; the tone fades out over its last few milliseconds
  float hz = 440;         // pitch at the start
  float toHz = 0;         // pitch at the end (a glide, exponential); 0 keeps `hz`
  Wave wave = Wave::SINE;
  float gain = 0.3f;      // peak level, 0..1 of full scale
  float attack = 0.004f;  // seconds to rise to `gain`
  float decay = 0;        // seconds for the level to fall to a third (e^-1); 0 holds it
  float brightness = 1;   // 1 keeps the wave as it is; lower values round it off (low pass)
};

struct SoundRecipe {
  std::vector<Tone> tones;
  // A loop plays without a seam: what rings past `length` is mixed back into its start.
  bool loop = false;
  float length = 0;  // seconds; 0 ends with the last tone
  // Samples a second; 0 takes SoundSynth::SAMPLE_RATE. Soft, low sounds need fewer.
  int sampleRate = 0;
};

class SoundSynth {
 public:
  static constexpr int SAMPLE_RATE = 32000;
  // The loudest a rendered sound may be: a mix that would go higher is scaled down to it, so
  // that several cues at once stay clear of clipping.
  static constexpr float PEAK_LIMIT = 0.7f;

  static std::vector<std::int16_t> Render(const SoundRecipe& recipe);
  static int SampleRate(const SoundRecipe& recipe) { return recipe.sampleRate > 0 ? recipe.sampleRate : SAMPLE_RATE; }
  // The recipe's length in seconds, as rendered.
  static float Length(const SoundRecipe& recipe);
  // The frequency of a note given in semitones from A4 (440 Hz): 3 is C5, -9 is C4.
  static float Note(float semitonesFromA4);
};
