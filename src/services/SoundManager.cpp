// Cue rules: the option and the pause, the music loop, bursts with their climbing pitch, and
// the clash crowd.
#include "services/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/Log.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"
#include "platform/services/Audio.h"
#include "platform/ui/UIInput.h"

namespace {
// The steps of a burst climb a major scale, two octaves at most.
constexpr int SCALE[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24};
constexpr int SCALE_STEPS = static_cast<int>(sizeof(SCALE) / sizeof(SCALE[0]));
// Clash cues vary a little in pitch so that a crowd does not sound like one machine.
constexpr float CLASH_PITCHES[] = {1.0f, 0.89f, 1.07f, 0.94f, 1.12f, 0.84f, 1.03f};
constexpr int CLASH_PITCH_COUNT = static_cast<int>(sizeof(CLASH_PITCHES) / sizeof(CLASH_PITCHES[0]));

float StepPitch(int step) {
  return std::pow(2.0f, static_cast<float>(SCALE[std::clamp(step, 0, SCALE_STEPS - 1)]) / 12.0f);
}
}  // namespace

void SoundManager::OnCreate() {
  if (Singleton && Singleton.Get() != this) {
    Log::Error("Found two instances of Singleton Sound Manager. Destroying " + gameObject->name);
    GetScene().Destroy(gameObject);
    return;
  }
  Singleton = this;
}

void SoundManager::OnEnable() {
  RegisterToEvents();
  UIInput::SetPressObserver([this](UIControl&) { PlaySound("Button"); });
}

void SoundManager::OnDisable() {
  UnregisterFromEvents();
  UIInput::SetPressObserver(nullptr);
  AudioDevice::Current().StopLoop();
  _music = false;
}

void SoundManager::ApplyStoredOption() {
  const GameManager* manager = GameManager::Singleton.Get();
  auto* data = manager ? manager->GetComponent<PlayerDataManager>() : nullptr;
  _sound = !data || data->ReturnInt(PLAYERDATA::SoundConfig) == 1;
  ApplySilence();
}

void SoundManager::ApplySilence() {
  AudioDevice& device = AudioDevice::Current();
  device.SetMuted(!_sound || _paused);
  if (_sound && !_music) device.PlayLoop("Music", MUSIC_GAIN);
  if (!_sound && _music) device.StopLoop();
  _music = _sound;
  if (!_sound) {
    ResetBursts();
    _coins = {};
  }
}

// The option was stored before this runs (the player data store subscribed first), so the
// stored value is the one to follow.
void SoundManager::OnEnableSound(bool) { ApplyStoredOption(); }

void SoundManager::OnFrame() {
  AudioDevice::Current().Update();
  const bool paused = Time::TimeScale() == 0.0f;
  if (paused != _paused) {
    _paused = paused;
    ApplySilence();
  }
  PlayDue(_spawns, SPAWN_CUE);
  PlayDue(_coins, COIN_CUE);
  PlayDueClash();
}

void SoundManager::PlayDueClash() {
  const double now = Time::RealTime();
  if (_clashes == 0 || now - _lastClash < CLASH_INTERVAL) return;
  const float crowd = static_cast<float>(std::min(_clashes, CLASH_CROWD)) / CLASH_CROWD;
  PlaySound("Clash", CLASH_PITCHES[_clashCues++ % CLASH_PITCH_COUNT], 0.55f + 0.45f * crowd);
  _clashes = 0;
  _lastClash = now;
}

void SoundManager::PlaySound(const std::string& cue, float pitch, float gain) {
  if (!_sound || _paused) return;
  AudioDevice::Current().Play(cue, pitch, gain * EFFECTS_GAIN);
}

void SoundManager::Arrive(Burst& burst, const BurstCue& cue) {
  if (_sound && !_paused) {
    const double now = Time::RealTime();
    if (now - burst.lastEvent > BURST_GAP) burst.played = 0;
    burst.lastEvent = now;
    burst.waiting = std::min(burst.waiting + 1, cue.backlog);
  }
  PlayDue(burst, cue);
}

void SoundManager::PlayDue(Burst& burst, const BurstCue& cue) {
  const double now = Time::RealTime();
  if (burst.waiting == 0 || now - burst.lastPlayed < cue.interval) return;
  --burst.waiting;
  burst.lastPlayed = now;
  PlaySound(cue.cue, StepPitch(burst.played++), cue.gain);
}

void SoundManager::MeepleSpawned() { Arrive(_spawns, SPAWN_CUE); }

void SoundManager::CoinArrived() { Arrive(_coins, COIN_CUE); }

// Another component may name a cue itself ("Coin" from the coin elevator).
void SoundManager::OnSendSound(std::string soundClip) { PlaySound(soundClip); }

void SoundManager::Charge() { PlaySound("Charge"); }

void SoundManager::ClashContact(EnemyMeeple*) {
  if (_sound && !_paused) ++_clashes;
}

// The clash ends with the level: its last contacts sound before the outcome, or not at all.
void SoundManager::EndClash(const char* outcome) {
  PlayDueClash();
  _clashes = 0;
  PlaySound(outcome);
}

void SoundManager::LevelWon() { EndClash("Win"); }

void SoundManager::LevelLost() { EndClash("Lose"); }

// A new level starts its bursts afresh; the coins of the last collection ring out, since the
// next level loads as the last coin arrives.
void SoundManager::ResetBursts() {
  _spawns = {};
  _clashes = 0;
}

void SoundManager::RegisterToEvents() {
  _subscriptions.Listen(EventsManager::EnableSoundEvent, this, &SoundManager::OnEnableSound);
  _subscriptions.Listen(EventsManager::SendSoundEvent, this, &SoundManager::OnSendSound);
  _subscriptions.Listen(EventsManager::CoinCollectedEvent, this, &SoundManager::CoinArrived);
  _subscriptions.Listen(EventsManager::LevelWonEvent, this, &SoundManager::LevelWon);
  _subscriptions.Listen(EventsManager::LevelLostEvent, this, &SoundManager::LevelLost);
  _subscriptions.Listen(EventsManager::StartLoadLevelEvent, this, &SoundManager::ResetBursts);
  _subscriptions.Listen(EventsManagerExtension::FinishEvent, this, &SoundManager::Charge);
  _subscriptions.Listen(EventsManagerExtension::EnemyDestroyedInBattleEvent, this, &SoundManager::ClashContact);
}

void SoundManager::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
