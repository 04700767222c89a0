// What every real sound output keeps for itself, whatever the device: the sounds added before
// the output opened (made one a frame once it does), the buffers made so far by name, the music
// asked for, the game's switch and the platform's pause. A backend supplies only the device's
// calls: whether it is open, making a buffer from samples, the loop's voice, a cue's voice, the
// master gain and pausing.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Audio.h"

class BufferedAudioDevice : public AudioDevice {
 public:
  void AddSound(const std::string& name, const SoundRecipe& recipe) override;
  void Play(const std::string& name, float pitch, float gain) override;
  void PlayLoop(const std::string& name, float gain) override;
  void StopLoop() override;
  void SetMuted(bool muted) override;
  void SetSuspended(bool suspended) override;
  void Update() override;

  virtual bool IsOpen() const = 0;

 protected:
  // A buffer the device made: its handle (0 for none) and whether the device refused the samples.
  struct Made {
    unsigned buffer = 0;
    bool refused = false;
  };
  // `buffer` is the sound's buffer when it was made before (0 otherwise); a device may fill it
  // again or make a new one.
  virtual Made MakeBuffer(unsigned buffer, const std::vector<std::int16_t>& samples, int rate) = 0;
  // Starts the loop's voice on LoopBuffer(), or stops it when that is 0; the output is open.
  virtual void StartLoopVoice() = 0;
  virtual void StopLoopVoice() = 0;
  // A cue on the open, unpaused output; pitch and gain are already in range.
  virtual void PlayVoice(unsigned buffer, float pitch, float gain) = 0;
  virtual void SetMasterGain(float gain) = 0;
  virtual void Pause(bool pause) = 0;

  // The open failed: says so, and the output stays silent for good.
  void OpenFailed();
  // The output just opened: the game's switch, the music and the pause take effect on it.
  void Opened();
  unsigned BufferOf(const std::string& name) const;
  unsigned LoopBuffer() const { return _loop.empty() ? 0 : BufferOf(_loop); }
  float LoopGain() const;

  bool _failed = false;
  bool _muted = false;
  bool _suspended = false;

 private:
  void Upload(const std::string& name, const SoundRecipe& recipe);

  std::vector<std::pair<std::string, SoundRecipe>> _waiting;  // added before the output opened
  // A dozen sounds: a list is searched as fast as a map.
  std::vector<std::pair<std::string, unsigned>> _buffers;
  std::string _loop;
  float _loopGain = 0;
};
