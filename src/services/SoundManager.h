// The game's sound: names the cues, plays them on the audio device while the sound option is on
// and the game is not paused, keeps the music loop going, and keeps bursts of cues (spawned
// meeples, clash contacts, arriving coins) from turning into noise. Cues come from the bus and
// from the puzzle's direct calls, as haptics do.
//
// Cues: "TakeOut", "PutIn", "Refuse" (a tap that cannot do anything), "Button", "TubeSorted",
// "Spawn", "Charge", "Clash", "Win", "Lose", "Coin", and the loop "Music".
#pragma once
#include <string>

#include "core/ConnectionList.h"
#include "platform/Handle.h"
#include "platform/scene/Component.h"

class EnemyMeeple;

class SoundManager : public Component {
 public:
  static inline Handle<SoundManager> Singleton;

  // The music sits well under the effects.
  static constexpr float EFFECTS_GAIN = 0.8f;
  static constexpr float MUSIC_GAIN = 0.22f;
  // Spawned meeples: at most one cue per interval; the meeples spawned meanwhile wait, up to
  // the backlog, and the rest are only counted. Each cue of a burst is one step higher.
  static constexpr float SPAWN_INTERVAL = 0.06f;
  static constexpr int SPAWN_BACKLOG = 4;
  // Clash contacts: the contacts of an interval sound as one cue, louder the more they are.
  static constexpr float CLASH_INTERVAL = 0.07f;
  static constexpr int CLASH_CROWD = 6;  // contacts for the loudest crowd cue
  static constexpr float COIN_INTERVAL = 0.04f;
  static constexpr int COIN_BACKLOG = 16;
  // A burst ends after this long without a new meeple or coin; the next one starts low again.
  static constexpr float BURST_GAP = 0.8f;

  bool Sound() const { return _sound; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override { ApplyStoredOption(); }
  void OnFrame() override;

  // A cue by name; nothing while the sound is off or the game paused.
  void PlaySound(const std::string& cue, float pitch = 1.0f, float gain = 1.0f);
  void MeepleSpawned();

  // Bus handlers.
  void OnEnableSound(bool enable);
  void OnSendSound(std::string soundClip);
  void CoinArrived();
  void Charge();
  void ClashContact(EnemyMeeple* enemy);
  void LevelWon();
  void LevelLost();
  void ResetBursts();

  void RegisterToEvents();
  void UnregisterFromEvents();

 private:
  // Cues that come in bursts: at most one per interval, with a short backlog.
  struct Burst {
    int waiting = 0;
    int played = 0;  // cues of the current burst so far: the pitch step
    double lastEvent = -1e9;
    double lastPlayed = -1e9;
  };
  // Which cue a burst plays, how often, how loud.
  struct BurstCue {
    const char* cue;
    float interval;
    int backlog;
    float gain;
  };
  static constexpr BurstCue SPAWN_CUE{"Spawn", SPAWN_INTERVAL, SPAWN_BACKLOG, 0.8f};
  static constexpr BurstCue COIN_CUE{"Coin", COIN_INTERVAL, COIN_BACKLOG, 0.9f};
  // One more event of the burst, sounded at once when its interval allows.
  void Arrive(Burst& burst, const BurstCue& cue);
  void PlayDue(Burst& burst, const BurstCue& cue);
  void PlayDueClash();
  // The clash's last contacts, then the outcome's cue.
  void EndClash(const char* outcome);
  void ApplyStoredOption();
  void ApplySilence();

  bool _sound = true;
  bool _paused = false;
  bool _music = false;
  Burst _spawns;
  Burst _coins;
  int _clashes = 0;
  int _clashCues = 0;
  double _lastClash = -1e9;
  ConnectionList _subscriptions;
};
