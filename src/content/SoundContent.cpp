// The recipes of the game's sounds and the object that plays them. Pitches are written as notes
// (semitones from A4: C5 is 3, C4 is -9); levels as fractions of full scale. Short cues are
// a tone or two; the tube chime and the fanfare are little chords; the music is a soft plucked
// arpeggio over a round bass, C - Am - F - G, four bars that loop without a seam.
#include "content/Content.h"
#include "content/GameSounds.h"
#include "platform/scene/Scene.h"
#include "platform/services/Audio.h"
#include "services/SoundManager.h"

namespace {
float N(float note) { return SoundSynth::Note(note); }

// A bell: a sine and its first inharmonic partial, which rings shorter.
void Bell(SoundRecipe& r, float at, float note, float gain, float decay) {
  r.tones.push_back({.at = at, .length = decay * 5, .hz = N(note), .gain = gain, .attack = 0.002f, .decay = decay});
  r.tones.push_back({.at = at, .length = decay * 2, .hz = N(note) * 2.76f, .gain = gain * 0.3f, .attack = 0.002f,
                     .decay = decay * 0.4f});
}

// A plucked string: a triangle that dulls as it fades, with a quiet octave on top.
void Pluck(SoundRecipe& r, float at, float note, float gain, float decay) {
  r.tones.push_back({.at = at, .length = decay * 5, .hz = N(note), .wave = Wave::TRIANGLE, .gain = gain,
                     .attack = 0.003f, .decay = decay, .brightness = 0.45f});
  r.tones.push_back({.at = at, .length = decay * 2, .hz = N(note + 12), .gain = gain * 0.25f, .attack = 0.002f,
                     .decay = decay * 0.5f});
}

// A soft brass note: a rounded saw with a slower attack.
void Horn(SoundRecipe& r, float at, float length, float note, float gain) {
  r.tones.push_back({.at = at, .length = length, .hz = N(note), .wave = Wave::SAW, .gain = gain, .attack = 0.025f,
                     .decay = length * 1.5f, .brightness = 0.12f});
  r.tones.push_back({.at = at, .length = length, .hz = N(note - 12), .wave = Wave::TRIANGLE, .gain = gain * 0.5f,
                     .attack = 0.02f, .decay = length * 1.5f, .brightness = 0.3f});
}

SoundRecipe TakeOut() {  // a pop upwards
  return {{{.length = 0.11f, .hz = 320, .toHz = 760, .gain = 0.55f, .attack = 0.002f, .decay = 0.045f},
           {.length = 0.012f, .wave = Wave::NOISE, .gain = 0.12f, .attack = 0.001f, .brightness = 0.3f}}};
}

SoundRecipe PutIn() {  // a plop downwards
  return {{{.length = 0.14f, .hz = 640, .toHz = 250, .gain = 0.55f, .attack = 0.002f, .decay = 0.05f},
           {.length = 0.1f, .hz = 320, .toHz = 130, .wave = Wave::TRIANGLE, .gain = 0.2f, .decay = 0.04f}}};
}

SoundRecipe Refuse() {  // a dull double buzz
  return {{{.length = 0.075f, .hz = 150, .wave = Wave::SQUARE, .gain = 0.35f, .attack = 0.003f, .brightness = 0.08f},
           {.at = 0.095f, .length = 0.075f, .hz = 135, .wave = Wave::SQUARE, .gain = 0.35f, .attack = 0.003f,
            .brightness = 0.08f}}};
}

SoundRecipe Button() {  // a wooden tick
  return {{{.length = 0.05f, .hz = 1250, .toHz = 880, .gain = 0.4f, .attack = 0.001f, .decay = 0.014f},
           {.length = 0.02f, .hz = 2500, .wave = Wave::TRIANGLE, .gain = 0.1f, .attack = 0.001f, .decay = 0.006f}}};
}

SoundRecipe TubeSorted() {  // a rising chime, C E G C
  SoundRecipe r;
  const float notes[] = {15, 19, 22, 27};
  for (int i = 0; i < 4; ++i) Bell(r, 0.07f * static_cast<float>(i), notes[i], 0.28f, 0.16f);
  return r;
}

SoundRecipe Spawn() {  // a little pluck; the sound manager raises its pitch along a burst
  SoundRecipe r;
  Pluck(r, 0, 3, 0.45f, 0.045f);
  return r;
}

SoundRecipe Charge() {  // a rush of feet under a roll of low drums
  SoundRecipe r;
  r.tones.push_back({.length = 1.0f, .wave = Wave::NOISE, .gain = 0.3f, .attack = 0.3f, .decay = 0.45f,
                     .brightness = 0.12f});
  for (int i = 0; i < 6; ++i)
    r.tones.push_back({.at = 0.11f * static_cast<float>(i), .length = 0.25f, .hz = 130, .toHz = 55,
                       .gain = 0.35f + 0.05f * static_cast<float>(i), .attack = 0.002f, .decay = 0.07f});
  return r;
}

SoundRecipe Clash() {  // a thump and a clack
  return {{{.length = 0.14f, .hz = 190, .toHz = 65, .gain = 0.6f, .attack = 0.001f, .decay = 0.04f},
           {.length = 0.06f, .wave = Wave::NOISE, .gain = 0.3f, .attack = 0.001f, .decay = 0.014f,
            .brightness = 0.5f}}};
}

SoundRecipe Win() {  // a short fanfare: G C E, then a held C major chord
  SoundRecipe r;
  Horn(r, 0.0f, 0.13f, -2, 0.3f);
  Horn(r, 0.14f, 0.13f, 3, 0.3f);
  Horn(r, 0.28f, 0.13f, 7, 0.3f);
  for (float note : {3.0f, 7.0f, 10.0f, 15.0f}) Horn(r, 0.44f, 0.9f, note, 0.2f);
  Bell(r, 0.44f, 27, 0.12f, 0.3f);
  return r;
}

SoundRecipe Lose() {  // three falling steps and a low sigh
  SoundRecipe r;
  Horn(r, 0.0f, 0.22f, -2, 0.28f);
  Horn(r, 0.25f, 0.22f, -3, 0.28f);
  Horn(r, 0.5f, 0.22f, -4, 0.28f);
  r.tones.push_back({.at = 0.75f, .length = 0.8f, .hz = N(-5), .toHz = N(-7), .wave = Wave::SAW, .gain = 0.28f,
                     .attack = 0.03f, .decay = 0.6f, .brightness = 0.1f});
  return r;
}

SoundRecipe Coin() {  // a bright ding; the sound manager raises it coin by coin
  SoundRecipe r;
  Bell(r, 0, 19, 0.4f, 0.09f);
  return r;
}

SoundRecipe Music() {
  constexpr float BEAT = 0.6f;  // 100 beats a minute
  SoundRecipe r;
  r.loop = true;
  r.length = 16 * BEAT;
  r.sampleRate = 16000;  // soft and low: half the samples of the cues
  // Each bar: its bass note and the arpeggio of its chord, up and back down.
  struct Bar {
    float bass;
    float chord[4];
  };
  const Bar bars[] = {{-21, {-9, -5, -2, 3}},    // C
                      {-24, {-12, -9, -5, 0}},   // Am
                      {-28, {-16, -9, -4, -1}},  // F
                      {-26, {-14, -7, -2, 2}}};  // G
  const int order[] = {0, 1, 2, 3, 2, 1, 2, 1};
  for (int b = 0; b < 4; ++b) {
    const float barStart = static_cast<float>(b) * 4 * BEAT;
    r.tones.push_back({.at = barStart, .length = 4 * BEAT, .hz = N(bars[b].bass), .gain = 0.5f, .attack = 0.02f,
                       .decay = 1.6f});
    r.tones.push_back({.at = barStart + 2 * BEAT, .length = 2 * BEAT, .hz = N(bars[b].bass + 12), .gain = 0.22f,
                       .attack = 0.02f, .decay = 0.7f});
    for (int i = 0; i < 8; ++i)
      Pluck(r, barStart + static_cast<float>(i) * BEAT * 0.5f, bars[b].chord[order[i]], 0.3f, 0.25f);
  }
  return r;
}
}  // namespace

const std::vector<std::pair<std::string, SoundRecipe>>& GameSounds() {
  static const std::vector<std::pair<std::string, SoundRecipe>> sounds = {
      {"TakeOut", TakeOut()}, {"PutIn", PutIn()},   {"Refuse", Refuse()},         {"Button", Button()},
      {"TubeSorted", TubeSorted()}, {"Spawn", Spawn()}, {"Charge", Charge()},     {"Clash", Clash()},
      {"Win", Win()},         {"Lose", Lose()},     {"Coin", Coin()},             {"Music", Music()},
  };
  return sounds;
}

void BuildSound(Scene& scene, SceneRefs&) {
  AudioDevice& device = AudioDevice::Current();
  for (const auto& [name, recipe] : GameSounds()) device.AddSound(name, recipe);
  scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
}
