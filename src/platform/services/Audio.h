// The audio service: sounds are added once by name (a recipe the backend renders), then played
// as one-shot cues with a pitch and a gain, plus one looping sound for the music. Backends: none
// (the default, and a machine without an audio device), recording (tests), OpenAL (the
// desktop) and Web Audio (the browser). No call ever waits for the sound device.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/routine/Time.h"
#include "platform/services/SoundSynth.h"

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void AddSound(const std::string& name, const SoundRecipe& recipe) = 0;
  // A cue: `pitch` 1 plays the sound as made, 2 an octave up; `gain` 0..1.
  virtual void Play(const std::string& name, float pitch, float gain) = 0;
  // One loop at a time: a new one replaces the old.
  virtual void PlayLoop(const std::string& name, float gain) = 0;
  virtual void StopLoop() = 0;
  // The game's switch (and its pause): silent at once while set, and the loop keeps its place.
  virtual void SetMuted(bool muted) = 0;
  // The platform's: the window or page is hidden.
  virtual void SetSuspended(bool suspended) = 0;
  // Opens the output if it is not open yet. The browser allows that only inside a tap, so its
  // backend calls this on every tap; elsewhere it runs once at start-up.
  virtual void Start() {}
  // Called once a frame: a backend may do a little deferred work here (making a sound).
  virtual void Update() {}

  static AudioDevice& Current();
  static void SetCurrent(std::unique_ptr<AudioDevice> device);
};

class NullAudio : public AudioDevice {
 public:
  void AddSound(const std::string&, const SoundRecipe&) override {}
  void Play(const std::string&, float, float) override {}
  void PlayLoop(const std::string&, float) override {}
  void StopLoop() override {}
  void SetMuted(bool) override {}
  void SetSuspended(bool) override {}
};

class RecordingAudio : public AudioDevice {
 public:
  struct Played {
    std::string name;
    float pitch;
    float gain;
    double time;  // Time::RealTime() when it was played
  };
  void AddSound(const std::string& name, const SoundRecipe&) override { sounds.push_back(name); }
  void Play(const std::string& name, float pitch, float gain) override {
    played.push_back({name, pitch, gain, Time::RealTime()});
  }
  void PlayLoop(const std::string& name, float gain) override {
    loop = name;
    loopGain = gain;
  }
  void StopLoop() override { loop.clear(); }
  void SetMuted(bool on) override { muted = on; }
  void SetSuspended(bool on) override { suspended = on; }

  std::vector<std::string> sounds;
  std::vector<Played> played;
  std::string loop;  // the loop playing, empty when none
  float loopGain = 0;
  bool muted = false;
  bool suspended = false;
};
