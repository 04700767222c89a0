// The game's sound heard through the recording device: a level played by taps sounds its cues in
// the order of play, bursts of spawned meeples and clash contacts stay within their limits, the
// sound switch and the pause silence everything at once, and a tap a tube cannot take is heard
// and shaken without changing the puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "core/EventsManagerExtension.h"
#include "platform/routine/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Audio.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIToggle.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"
#include "puzzle/TubeShake.h"
#include "services/SoundManager.h"
#include "support/TestGame.h"

namespace {
using Played = RecordingAudio::Played;

// Three tubes of three, two colours, strong modifiers and a big enemy crowd: every burst the
// sound has to tame happens in one short level.
std::string CrowdedLevel(int enemies) {
  LevelShape shape;
  shape.modifiers = "x6,x6,x6";
  shape.enemies = enemies;
  return LevelDocument({shape});
}

std::vector<std::string> Names(const std::vector<Played>& played) {
  std::vector<std::string> names;
  for (const auto& p : played) names.push_back(p.name);
  return names;
}

std::vector<Played> Only(const std::vector<Played>& played, const std::string& name) {
  std::vector<Played> out;
  for (const auto& p : played)
    if (p.name == name) out.push_back(p);
  return out;
}

std::ptrdiff_t First(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) - names.begin();
}

std::ptrdiff_t Last(const std::vector<std::string>& names, const std::string& name) {
  const auto it = std::find(names.rbegin(), names.rend(), name);
  return it == names.rend() ? -1 : static_cast<std::ptrdiff_t>(names.rend() - it) - 1;
}

// Plays the first level through taps to the end of its coin collection. The player is told of
// a second level so that the game goes on when it is done.
LevelReport PlayOneLevel(TestGame& t) {
  AutoPlayer::Options options;
  options.levels = 2;
  AutoPlayer player(t.GetGame(), options);
  for (int frame = 0; frame < 20000 && player.Reports().empty() && !player.Failed(); ++frame) t.Frames(1);
  EXPECT_EQ(player.Reports().size(), 1u) << player.Failure();
  return player.Reports().empty() ? LevelReport{} : player.Reports().front();
}

// From the start screen into play.
void Begin(TestGame& t) {
  t.Frames(1);
  ASSERT_TRUE(t.PressControl("PlayButton"));
  t.Frames(1);
}

struct Counter {
  int n = 0;
  void Count() { ++n; }
  void CountEnemy(EnemyMeeple*) { ++n; }
};

// At least `interval` seconds between one cue and the next (a frame's rounding allowed).
void ExpectSpaced(const std::vector<Played>& cues, float interval) {
  for (std::size_t i = 1; i < cues.size(); ++i)
    EXPECT_GE(cues[i].time - cues[i - 1].time, interval - 1e-4) << cues[i].name << " " << i;
}
}  // namespace

TEST(SoundManager, ALevelPlayedByTapsSoundsItsCuesInTheOrderOfPlay) {
  TestGame t(CrowdedLevel(30), 5, 1080, 1920, false);
  Counter coinsArrived;
  EventsManager::CoinCollectedEvent.Subscribe(&coinsArrived, &Counter::Count);
  const LevelReport report = PlayOneLevel(t);
  EventsManager::CoinCollectedEvent.Unsubscribe(&coinsArrived, &Counter::Count);
  // The last coins' cues ring out after the next level has begun to load.
  t.Frames(30);
  ASSERT_EQ(report.result, "win");
  const auto& played = t.Audio().played;
  const auto names = Names(played);

  // PLAY first; then the puzzle: each meeple taken out is put in before the next is taken, and the two sorted tubes
  // chime right after the meeple that completed them went in.
  const auto firstMove = First(names, "TakeOut");
  ASSERT_GE(firstMove, 1);
  for (std::ptrdiff_t i = 0; i < firstMove; ++i) EXPECT_EQ(names[i], "Button") << "at " << i;
  const auto charge = First(names, "Charge");
  ASSERT_LT(charge, static_cast<std::ptrdiff_t>(names.size()));
  std::string puzzle;
  for (std::ptrdiff_t i = firstMove; i < charge; ++i) {
    if (names[i] == "TakeOut") {
      puzzle += "T";
    } else if (names[i] == "PutIn") {
      puzzle += "P";
    } else if (names[i] == "TubeSorted") {
      puzzle += "S";
    } else {
      EXPECT_EQ(names[i], "Spawn") << "at " << i;
    }
  }
  ASSERT_GE(puzzle.size(), 4u);
  for (std::size_t i = 0; i + 1 < puzzle.size(); ++i) {
    if (puzzle[i] == 'T') {
      EXPECT_EQ(puzzle[i + 1], 'P') << puzzle;
    }
    if (puzzle[i] == 'S') {
      EXPECT_NE(puzzle[i + 1], 'S') << puzzle;
    }
  }
  EXPECT_EQ(std::count(puzzle.begin(), puzzle.end(), 'S'), 2) << puzzle;
  EXPECT_EQ(std::count(puzzle.begin(), puzzle.end(), 'T'), std::count(puzzle.begin(), puzzle.end(), 'P')) << puzzle;
  EXPECT_EQ(puzzle.back(), 'S') << "the last move sorts the last tube";

  // Then the crowds charge once, clash, and the level is won; NEXT and the coins follow.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Charge"), 1);
  EXPECT_LT(Last(names, "Spawn"), charge);
  EXPECT_GT(First(names, "Clash"), charge);
  const auto win = First(names, "Win");
  EXPECT_GT(win, Last(names, "Clash"));
  EXPECT_EQ(std::count(names.begin(), names.end(), "Lose"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Refuse"), 0);
  ASSERT_LT(win + 1, static_cast<std::ptrdiff_t>(names.size()));
  EXPECT_EQ(names[win + 1], "Button");
  EXPECT_GT(First(names, "Coin"), win + 1);

  // Every coin is heard, rising in pitch over the collection.
  const auto coins = Only(played, "Coin");
  ASSERT_GE(coins.size(), 3u);
  EXPECT_EQ(static_cast<int>(coins.size()), coinsArrived.n);
  EXPECT_LT(coins[0].pitch, coins[1].pitch);
  EXPECT_LT(coins[1].pitch, coins[2].pitch);

  // The music plays under it all, quieter than any effect.
  EXPECT_EQ(t.Audio().loop, "Music");
  for (const auto& p : played) EXPECT_LT(t.Audio().loopGain, p.gain) << p.name;
}

TEST(SoundManager, BurstsOfSpawnedMeeplesAndClashContactsStayWithinTheirLimits) {
  TestGame t(CrowdedLevel(30), 5, 1080, 1920, false);
  Counter counter;
  EventsManagerExtension::EnemyDestroyedInBattleEvent.Subscribe(&counter, &Counter::CountEnemy);
  const LevelReport report = PlayOneLevel(t);
  EventsManagerExtension::EnemyDestroyedInBattleEvent.Unsubscribe(&counter, &Counter::CountEnemy);
  const int contacts = counter.n;

  // A x6 tube brings five meeples with every meeple leaving it: far more than are heard.
  const auto spawns = Only(t.Audio().played, "Spawn");
  ASSERT_GE(report.spawnedMeeples, 20);
  EXPECT_GE(spawns.size(), 4u);
  EXPECT_LT(static_cast<int>(spawns.size()), report.spawnedMeeples / 2);
  ExpectSpaced(spawns, SoundManager::SPAWN_INTERVAL);
  // Within a burst each cue is a step higher, and the climb stops at two octaves.
  EXPECT_GT(spawns[1].pitch, spawns[0].pitch);
  for (const auto& s : spawns) EXPECT_LE(s.pitch, 4.0f + 1e-4f);

  // Thirty contacts in a second or so sound as a handful of crowd cues, louder when many meet.
  const auto clashes = Only(t.Audio().played, "Clash");
  ASSERT_EQ(contacts, 30);
  ASSERT_GE(clashes.size(), 2u);
  EXPECT_LT(static_cast<int>(clashes.size()), contacts);
  ExpectSpaced(clashes, SoundManager::CLASH_INTERVAL);
  const auto loudest = std::max_element(clashes.begin(), clashes.end(),
                                        [](const Played& a, const Played& b) { return a.gain < b.gain; });
  EXPECT_GT(loudest->gain, clashes.front().gain - 1e-4f);
  for (const auto& c : clashes) EXPECT_LE(c.gain, SoundManager::EFFECTS_GAIN + 1e-4f);
}

TEST(SoundManager, WithTheSwitchOffNothingSounds) {
  TestGame t(CrowdedLevel(30), 5, 1080, 1920, false);
  t.Store().SetInt("Sound", 0);
  PlayOneLevel(t);
  RecordingAudio& audio = t.Audio();
  EXPECT_TRUE(audio.played.empty()) << audio.played.front().name;
  EXPECT_EQ(audio.loop, "");
  EXPECT_TRUE(audio.muted);
}

TEST(SoundManager, TheSoundSwitchAppliesInTheFrameOfTheTap) {
  TestGame t(CrowdedLevel(30), 5, 1080, 1920, false);
  Begin(t);
  RecordingAudio& audio = t.Audio();
  ASSERT_EQ(audio.loop, "Music");
  // Whatever the switch shows at first, each press stores its new state and applies it at once.
  ASSERT_TRUE(t.PressControl("SettingsButton"));
  auto* toggle = UIInput::FindControl(t.GetScene(), "SoundToggle")->GetComponent<UIToggle>();
  for (int press = 0; press < 3; ++press) {
    const std::size_t before = audio.played.size();
    ASSERT_TRUE(t.PressControl("SoundToggle"));
    const bool on = toggle->IsOn();
    EXPECT_EQ(t.Store().GetInt("Sound", -1), on ? 1 : 0);
    EXPECT_EQ(audio.muted, !on);
    EXPECT_EQ(audio.loop, on ? "Music" : "");
    // Switching on is answered with the button's click; switching off with silence.
    EXPECT_EQ(audio.played.size(), before + (on ? 1 : 0));
  }
}

TEST(SoundManager, APausedGameIsSilentUntilItResumes) {
  TestGame t(CrowdedLevel(30), 5, 1080, 1920, false);
  Begin(t);
  RecordingAudio& audio = t.Audio();
  ASSERT_FALSE(audio.muted);
  Time::SetTimeScale(0);
  t.Frames(1);
  EXPECT_TRUE(audio.muted);
  const std::size_t before = audio.played.size();
  SoundManager::Singleton->PlaySound("Button");
  EXPECT_EQ(audio.played.size(), before);
  Time::SetTimeScale(1);
  t.Frames(1);
  EXPECT_FALSE(audio.muted);
  EXPECT_EQ(audio.loop, "Music");
}

TEST(SoundManager, ATapATubeCannotTakeIsHeardAndShakenAndChangesNothing) {
  TestGame t(CrowdedLevel(30), 5, 1080, 1920, false);
  Begin(t);
  RecordingAudio& audio = t.Audio();
  std::vector<Tube*> tubes = t.ActiveTubes();
  ASSERT_EQ(tubes.size(), 3u);
  auto full = std::find_if(tubes.begin(), tubes.end(), [](Tube* tube) { return tube->MeeplesInTube().size() == 3; });
  auto empty = std::find_if(tubes.begin(), tubes.end(), [](Tube* tube) { return tube->MeeplesInTube().empty(); });
  ASSERT_NE(full, tubes.end());
  ASSERT_NE(empty, tubes.end());
  Tube* source = *full;
  Tube* other = tubes[3 - (full - tubes.begin()) - (empty - tubes.begin())];
  Tube* target = *empty;
  SceneObject* body = other->gameObject->FindChild("TubeBody");
  const glm::vec3 rest = body->localPosition;

  // A full tube, with a meeple waiting at the pop point.
  t.TapTube(source);
  Meeple* selected = t.Selection().ActiveMeeple();
  ASSERT_TRUE(selected);
  ASSERT_TRUE(t.RunUntil([&] { return !selected->IsMeepleMoving(); }));
  ASSERT_EQ(other->MeeplesInTube().size(), 3u);
  audio.played.clear();
  t.TapTube(other);
  ASSERT_EQ(Names(audio.played), std::vector<std::string>{"Refuse"});
  EXPECT_EQ(t.Selection().ActiveMeeple(), selected);
  EXPECT_EQ(other->MeeplesInTube().size(), 3u);
  auto* shake = other->GetComponent<TubeShake>();
  EXPECT_TRUE(shake->Shaking());
  t.Frames(3);
  EXPECT_NE(body->localPosition.x, rest.x) << "the glass moves";
  EXPECT_EQ(body->localPosition.z, rest.z);
  ASSERT_TRUE(t.RunUntil([&] { return !shake->Shaking(); }, 60));
  EXPECT_EQ(body->localPosition, rest);

  // A tube a meeple is walking into.
  t.TapTube(target);
  ASSERT_TRUE(target->MeepleIsMoving());
  audio.played.clear();
  t.TapTube(target);
  EXPECT_EQ(Names(audio.played), std::vector<std::string>{"Refuse"});
  EXPECT_EQ(t.Selection().ActiveMeeple(), nullptr);
  EXPECT_TRUE(target->GetComponent<TubeShake>()->Shaking());
  ASSERT_TRUE(t.RunUntil([&] { return !target->MeepleIsMoving(); }));
  EXPECT_EQ(target->MeeplesInTube().size(), 1u);
  EXPECT_EQ(source->MeeplesInTube().size(), 2u);
}
