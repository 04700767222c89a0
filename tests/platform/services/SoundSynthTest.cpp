// Sounds from recipes: the pitch a tone is given is the pitch it has, glides and decays go the
// way they are written, a loop has no seam, a mix is kept under the peak limit, and every sound
// the game makes is heard and ends without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/GameSounds.h"
#include "platform/services/SoundSynth.h"

namespace {
constexpr int RATE = SoundSynth::SAMPLE_RATE;

// Upward zero crossings in [from, to): the pitch in hertz over a second.
int Crossings(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n;
}

int Peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}
}  // namespace

TEST(SoundSynth, ATonesPitchGlideAndDecayAreAsWritten) {
  struct Case {
    Wave wave;
    float hz;
  };
  for (const Case c : {Case{Wave::SINE, 440}, Case{Wave::TRIANGLE, 220}, Case{Wave::SQUARE, 330}, Case{Wave::SAW, 550}}) {
    const auto s = SoundSynth::Render({{{.length = 1.0f, .hz = c.hz, .wave = c.wave, .gain = 0.5f}}});
    ASSERT_EQ(s.size(), static_cast<std::size_t>(RATE));
    EXPECT_NEAR(Crossings(s, 0, s.size()), c.hz, 2) << static_cast<int>(c.wave);
    EXPECT_NEAR(Peak(s, 0, s.size()), 0.5 * 32767, 0.02 * 32767) << static_cast<int>(c.wave);
  }
  // A glide from 200 to 800 Hz, an octave in each half: 200 (2 - 1) / ln 4 cycles in the first
  // half, twice as many in the second.
  const auto glide = SoundSynth::Render({{{.length = 1.0f, .hz = 200, .toHz = 800}}});
  EXPECT_NEAR(Crossings(glide, 0, RATE / 2), 200 / std::log(4.0), 3);
  EXPECT_NEAR(Crossings(glide, RATE / 2, RATE), 400 / std::log(4.0), 3);
  // A decay of 0.1 s: a third of the level after 0.1 s, and the tone fades to nothing at its end.
  const auto decay = SoundSynth::Render({{{.length = 0.5f, .hz = 500, .gain = 0.6f, .attack = 0, .decay = 0.1f}}});
  EXPECT_NEAR(Peak(decay, RATE / 10, RATE / 10 + 200) / static_cast<double>(Peak(decay, 0, 200)), std::exp(-1.0), 0.03);
  EXPECT_LT(std::abs(decay.back()), 50);
}

TEST(SoundSynth, ALoopCarriesItsTailIntoItsStartAndLoudMixesAreScaledUnderTheLimit) {
  // A tone that rings past the end of a one-second loop is heard at the loop's start.
  SoundRecipe loop{{{.at = 0.9f, .length = 0.3f, .hz = 300, .gain = 0.4f}}, true, 1.0f};
  const auto s = SoundSynth::Render(loop);
  ASSERT_EQ(s.size(), static_cast<std::size_t>(RATE));
  EXPECT_GT(Peak(s, 0, RATE / 10), 0.3 * 32767);
  EXPECT_EQ(Peak(s, RATE / 5, RATE / 2), 0);
  loop.loop = false;
  EXPECT_EQ(Peak(SoundSynth::Render(loop), 0, RATE / 10), 0);

  // Three loud tones at once sum past full scale: the whole mix is scaled to the limit.
  SoundRecipe loud;
  for (float hz : {200.0f, 300.0f, 450.0f}) loud.tones.push_back({.length = 0.5f, .hz = hz, .gain = 0.9f});
  const auto mixed = SoundSynth::Render(loud);
  EXPECT_NEAR(Peak(mixed, 0, mixed.size()), SoundSynth::PEAK_LIMIT * 32767, 2);
}

TEST(SoundSynth, EveryGameSoundIsHeardStaysUnderTheLimitAndEndsQuietly) {
  bool music = false;
  for (const auto& [name, recipe] : GameSounds()) {
    const auto s = SoundSynth::Render(recipe);
    ASSERT_FALSE(s.empty()) << name;
    const int peak = Peak(s, 0, s.size());
    EXPECT_GT(peak, 0.1 * 32767) << name;
    EXPECT_LE(peak, SoundSynth::PEAK_LIMIT * 32767 + 1) << name;
    if (recipe.loop) {
      music = music || name == "Music";
      EXPECT_GE(SoundSynth::Length(recipe), 4.0f) << name << ": a loop long enough not to nag";
      continue;
    }
    EXPECT_LE(SoundSynth::Length(recipe), 2.0f) << name << ": a cue is short";
    EXPECT_LT(std::abs(s.back()), 0.01 * 32767) << name << " ends with a click";
  }
  EXPECT_TRUE(music);
}
