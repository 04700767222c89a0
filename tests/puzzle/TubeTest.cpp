// Tubes on the real scene: the sorted-tube test, the rise and release, the modifier's extra
// meeples, the sign, and what a reset puts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/EventsManagerExtension.h"
#include "levels/LevelLoader.h"
#include "platform/Log.h"
#include "platform/ColourVision.h"
#include "platform/Motion.h"
#include "platform/render/TextLabel3D.h"
#include "platform/services/Haptics.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Pad.h"
#include "puzzle/Tube.h"
#include "support/TestGame.h"

namespace {
// Each test builds a game from a level document and puts its tubes through parts of their life:
// sorting, rising, releasing, spawning extra meeples and being reset. Most tests call MeepleSet or
// SpawnExtraMeeples directly, so they need no play to reach the state they want. Rises and runs
// take frames, so a check either follows the call at once or waits until the effect is due.
// ArrivalCounter listens to shared events and must exist before the arrivals it is to count. The
// closing tests compare the labels' texts and their contrast.
const Color RED(1, 0, 0, 1), BLUE(0, 0, 1, 1);

// Colours go to the meeples by list position, starting at 0. The tube must hold at least as many
// meeples as there are colours, since the index is not checked. Callers follow with MeepleSet to
// run the sorted test.
void Paint(Tube* tube, const std::vector<Color>& colours) {
  for (std::size_t i = 0; i < colours.size(); ++i) {
    Meeple* m = tube->MeeplesInTube()[i]->GetComponent<Meeple>();
    m->SetTeamColor(colours[i]);
    m->SetColor();
  }
}

Tube* FirstFilled(TestGame& t) {
  for (Tube* tube : t.ActiveTubes())
    if (!tube->MeeplesInTube().empty()) return tube;
  return nullptr;
}

struct ArrivalCounter {
  int starting = 0, spawned = 0, registered = 0;
  // The conditional picks one of the two counters itself, and the increment then applies to that
  // one.
  void Arrived(bool initial) { ++(initial ? starting : spawned); }
  void Spawned(Meeple*) { ++registered; }
  ArrivalCounter() {
    EventsManagerExtension::MeepleReachedDestinationEvent.Subscribe(this, &ArrivalCounter::Arrived);
    EventsManagerExtension::RegisterSpawnedMeepleEvent.Subscribe(this, &ArrivalCounter::Spawned);
  }
  // Needed because some counters live for one loop pass only, while the events go on to the next
  // game.
  ~ArrivalCounter() {
    EventsManagerExtension::MeepleReachedDestinationEvent.Unsubscribe(this, &ArrivalCounter::Arrived);
    EventsManagerExtension::RegisterSpawnedMeepleEvent.Unsubscribe(this, &ArrivalCounter::Spawned);
  }
};

// Two colours of three in two tubes of three and a spare: every filled tube is full.
std::string FullTubes() {
  LevelShape shape;
  shape.active = 3;
  shape.empty = 1;
  shape.perColor = 3;
  // Every active tube gets "+2", so whichever filled tube a test finds brings two extra meeples
  // for each one that passes.
  shape.modifiers = "+2,+2,+2";
  return LevelDocument({shape});
}
}  // namespace

TEST(Tube, StaysDownWhenOneMeepleDiffers) {
  TestGame t(FullTubes(), 2);
  t.Frames(1);
  Tube* tube = FirstFilled(t);
  // The tube has to be full, or it would stay down for lack of meeples and the odd colour would
  // prove nothing.
  ASSERT_EQ(tube->MeeplesInTube().size(), 3u);
  Paint(tube, {RED, RED, BLUE});
  tube->MeepleSet();
  EXPECT_FALSE(tube->IsRaised());
}

TEST(Tube, StaysDownWithFewerThanItsCapacityOfOneColour) {
  LevelShape shape;
  shape.active = 4;
  shape.empty = 1;
  shape.perColor = 3;
  shape.modifiers = "+1,+1,+1,+1";
  TestGame fewer(LevelDocument({shape}), 2);
  fewer.Frames(1);
  Tube* partly = FirstFilled(fewer);
  // Two meeples where the capacity is three: the single colour is met and only the number falls
  // short.
  ASSERT_EQ(partly->MeeplesInTube().size(), 2u);
  Paint(partly, {RED, RED});
  partly->MeepleSet();
  EXPECT_FALSE(partly->IsRaised()) << "fewer than the capacity";
}

TEST(Tube, ASortedTubeRisesAndIgnoresTapsAtOnce) {
  TestGame t(FullTubes(), 2);
  t.Frames(1);
  Tube* tube = FirstFilled(t);
  Paint(tube, {RED, RED, RED});
  const glm::vec3 padBefore = tube->pads[0]->Position();
  const std::size_t hapticsBefore = t.Haptics().played.size();
  tube->MeepleSet();
  // The tube counts as raised as soon as MeepleSet returns, not when its pads reach the top.
  EXPECT_TRUE(tube->IsRaised());
  EXPECT_GT(t.Haptics().played.size(), hapticsBefore);
  t.TapTube(tube);
  EXPECT_EQ(t.Selection().ActiveMeeple(), nullptr) << "a raised tube takes no tap, before its pads have moved far";
  // The pads have hardly moved, so it was the raised state that refused the tap and not a hit box
  // carried out of reach.
  EXPECT_LT(glm::distance(tube->pads[0]->Position(), padBefore), 0.1f);
}

TEST(Tube, TheFirstPadToFinishReleasesEveryMeepleAndTheOthersNone) {
  TestGame t(FullTubes(), 2);
  t.Frames(1);
  Tube* tube = FirstFilled(t);
  Paint(tube, {RED, RED, RED});
  // Pads finishing on different frames.
  tube->pads[0]->GetComponent<Pad>()->raisingSpeed = 3.0f;
  // With pad 1 at its usual speed, the three pads finish one after another. If each of them
  // triggered a release, the meeples would be sent off more than once.
  tube->pads[2]->GetComponent<Pad>()->raisingSpeed = 0.5f;
  ArrivalCounter arrivals;
  // A copy, because the tube's own list is emptied by the release.
  std::vector<SceneObject*> released = tube->MeeplesInTube();
  tube->MeepleSet();
  ASSERT_TRUE(t.RunUntil([&] { return tube->MeeplesInTube().empty(); }, 120));
  for (SceneObject* m : released) EXPECT_EQ(m->name, "__Move to Gathering Area");
  // Four seconds leave room for both legs of the released run and for the spawned meeples to
  // arrive.
  t.Frames(240);
  // A second release by a slower pad would push this above three.
  EXPECT_EQ(arrivals.starting, 3) << "each released meeple runs once";
  EXPECT_EQ(arrivals.registered, 3 * 2) << "and passes the exit once, bringing +2 each";
  EXPECT_EQ(arrivals.spawned, 3 * 2);
  for (SceneObject* m : released)
    EXPECT_TRUE(ColorEquals(m->GetComponent<Meeple>()->TeamColor(), tube->PlayerElementColor()))
        << "after the exit leg every released meeple wears the player colour";
}

TEST(Tube, ModifierKindsSpawnTheirExtraMeeples) {
  struct Case {
    const char* modifier;
    int spawned;
    const char* label;
    bool warns;
  };
  // "+n" adds n meeples. "xn" counts the passing meeple as one of the n, so "x3" spawns 2 and "x1"
  // none. A text without a usable number spawns nothing and warns, whereas a plain "+0" is valid
  // and stays silent.
  const Case cases[] = {{"+3", 3, "+3", false}, {"x3", 2, "+2", false}, {"x1", 0, "+0", false},
                        {"+0", 0, "+0", false}, {"", 0, "+0", true},     {"x", 0, "+0", true},
                        {"+a", 0, "+0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("modifier \"") + c.modifier + "\"");
    // A new game for each case, so pop numbers, confetti and spawned figures from the last one
    // cannot enter the counts.
    TestGame t(FullTubes(), 3);
    t.Frames(1);
    Tube* tube = FirstFilled(t);
    tube->SetModifier(c.modifier);
    ArrivalCounter counter;
    // Capturing starts after SetModifier, so the expected warning has to come from spawning.
    LogCapture log;
    const std::size_t haptics = t.Haptics().played.size();
    // For "+3" the two calls below must add 2 * 3 * 3 + 2 + 2 = 22 objects to this number.
    const std::size_t objects = t.GetScene().ObjectCount();
    tube->SpawnExtraMeeples(RED);
    // The second call shows that spawns, pop numbers and haptics repeat for each passing meeple
    // while the warning does not.
    tube->SpawnExtraMeeples(RED);
    EXPECT_EQ(counter.registered, 2 * c.spawned);
    EXPECT_EQ(log.Count(LogLevel::WARNING, std::string("\"") + c.modifier + "\""), c.warns ? 1 : 0)
        << "one warning naming the text";
    EXPECT_EQ(t.Haptics().played.size(), haptics + 2);
    EXPECT_EQ(t.Haptics().played.back().pattern, HapticPattern::MEDIUM_IMPACT);
    std::vector<TextLabel3D*> labels;
    tube->popNumberCanvas->GetComponentsInChildren(labels);
    ASSERT_EQ(labels.size(), 2u) << "a pop number per passing meeple";
    // The last label belongs to the latest call and gives the number spawned, so "x3" reads "+2".
    EXPECT_EQ(labels.back()->text, c.label);
    // Spawned meeples (each a figure, its body and its symbol badge), two pop numbers and two
    // confetti bursts.
    EXPECT_EQ(t.GetScene().ObjectCount(), objects + 2 * c.spawned * 3 + 2 + 2);
    EXPECT_NE(t.GetScene().Find("Confetti"), nullptr);
  }
}

TEST(Tube, SpawnedMeeplesAppearAtTheExitShiftedBackwardsOnlyAndRunToTheirPlaces) {
  TestGame t(FullTubes(), 4);
  t.Frames(1);
  Tube* tube = FirstFilled(t);
  // Forty meeples give each of the four possible shifts plenty of chances to turn up.
  tube->SetModifier("+40");
  const glm::vec3 exit = tube->exitPoint->Position();
  std::vector<Meeple*> spawned;
  struct Collector {
    std::vector<Meeple*>* out;
    void Add(Meeple* m) { out->push_back(m); }
  } collector{&spawned};
  EventsManagerExtension::RegisterSpawnedMeepleEvent.Subscribe(&collector, &Collector::Add);
  tube->SpawnExtraMeeples(RED);
  // The collector is a local object, so it is taken off as soon as the spawning call has returned.
  EventsManagerExtension::RegisterSpawnedMeepleEvent.Unsubscribe(&collector, &Collector::Add);
  ASSERT_EQ(spawned.size(), 40u);
  std::set<std::pair<int, int>> offsets;
  std::vector<glm::vec3> places;
  for (Meeple* m : spawned) {
    // The run's first step has moved it one frame's worth, at most.
    const glm::vec3 d = m->gameObject->Position() - exit;
    // Rounding to whole units removes the small first step of the run: a shift of -1 that has
    // moved to -0.9 still counts as -1.
    const int a = static_cast<int>(std::lround(d.x)), b = static_cast<int>(std::lround(d.z));
    EXPECT_TRUE(a == -1 || a == 0);
    EXPECT_TRUE(b == -1 || b == 0);
    offsets.insert({a, b});
    EXPECT_TRUE(ColorEquals(m->TeamColor(), tube->PlayerElementColor()));
    EXPECT_EQ(m->gameObject->name, "__Spawned Moving To Gathering Area");
  }
  EXPECT_EQ(offsets.size(), 4u) << "all four shifts occur";
  // Created after the spawning but before the next frames, in time for all forty arrivals.
  ArrivalCounter arrivals;
  t.Frames(300);
  // Five seconds is well past the one-second limit on a released meeple's leg, and still none may
  // be missing.
  EXPECT_EQ(arrivals.spawned, 40) << "a spawned meeple has no time limit";
  for (Meeple* m : spawned) EXPECT_EQ(m->gameObject->name, "__Spawned Gathering Area Reached");
}

TEST(Tube, TheSignHidesOnceEveryPadsMeepleHasPassedAndAResetShowsIt) {
  TestGame t(FullTubes(), 5);
  t.Frames(1);
  Tube* tube = FirstFilled(t);
  SceneObject* sign = tube->ModifierSign();
  ASSERT_NE(sign, nullptr);
  // One call for each of the three pads. The sign is checked before every call, so it must hide on
  // the third and no sooner.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(sign->ActiveSelf());
    tube->SpawnExtraMeeples(RED);
  }
  EXPECT_FALSE(sign->ActiveSelf());
  tube->Reset();
  EXPECT_TRUE(sign->ActiveSelf());
  // The count of passed meeples starts again at 0; otherwise the sign would hide too early in the
  // next round.
  EXPECT_EQ(tube->counter, 0);
}

TEST(Tube, ResetHidesEveryPadAtItsFirstPlaceAndForgetsAWalkingMeeple) {
  TestGame t(FullTubes(), 6);
  t.Frames(1);
  Tube* tube = FirstFilled(t);
  std::vector<glm::vec3> first;
  // Reads the pads through their root, since tube->pads is emptied by the reset and could not be
  // compared afterwards.
  for (SceneObject* pad : tube->padsRoot->Children()) first.push_back(pad->Position());
  Paint(tube, {RED, RED, RED});
  tube->MeepleSet();
  t.Frames(30);
  // Makes sure the rise has begun, or finding the pads at their first place later would show
  // nothing.
  EXPECT_GT(tube->pads[0]->Position().y, first[0].y);
  // Set by hand in place of a real walk, which would need a second tube and more frames.
  tube->SetMeepleIsMoving(true);
  tube->Reset();
  // A reset hides the pads and keeps the objects, so the full number must still hang under the
  // root.
  ASSERT_EQ(tube->padsRoot->ChildCount(), static_cast<std::size_t>(LevelLoader::PADS_PER_TUBE));
  for (std::size_t i = 0; i < first.size(); ++i) {
    SceneObject* pad = tube->padsRoot->Child(i);
    EXPECT_FALSE(pad->ActiveSelf()) << "pad " << i;
    EXPECT_TRUE(PositionEquals(pad->Position(), first[i])) << "pad " << i;
  }
  EXPECT_FALSE(tube->MeepleIsMoving());
  EXPECT_FALSE(tube->IsRaised());
  EXPECT_TRUE(tube->MeeplesInTube().empty());
  EXPECT_TRUE(tube->pads.empty());
}

TEST(Tube, ALevelRebuiltWhileAMeepleWalksInLeavesNoTubeDeaf) {
  TestGame t({}, 7);
  t.Frames(1);
  const auto tubes = t.ActiveTubes();
  Tube* from = nullptr;
  Tube* to = nullptr;
  for (Tube* tube : tubes) {
    if (!from && !tube->MeeplesInTube().empty()) from = tube;
    else if (!to && static_cast<int>(tube->MeeplesInTube().size()) < tube->MeeplesPerColor()) to = tube;
  }
  ASSERT_TRUE(from && to);
  t.TapTube(from);
  Meeple* selected = t.Selection().ActiveMeeple();
  ASSERT_NE(selected, nullptr);
  // The first walk must be over, because a tap on the target during it would be ignored.
  ASSERT_TRUE(t.RunUntil([&] { return !selected->IsMeepleMoving(); }));
  t.TapTube(to);
  ASSERT_TRUE(to->MeepleIsMoving());
  // The same level again while the meeple walks (a restart does the same).
  EventsManager::OnLoadDevLevel(0);
  t.Frames(1);
  // Goes over all tubes and not just the active ones, as one left out of the rebuilt level could
  // keep the busy mark and be deaf when used later.
  for (Tube* tube : t.AllTubes()) EXPECT_FALSE(tube->MeepleIsMoving());
  for (Tube* tube : t.ActiveTubes()) {
    if (tube->MeeplesInTube().empty()) continue;
    t.TapTube(tube);
    EXPECT_NE(t.Selection().ActiveMeeple(), nullptr) << tube->gameObject->name << " takes taps";
    // One filled tube is enough; its meeple is now walking, and further taps would be ignored.
    break;
  }
}

TEST(Tube, EachActiveTubeShowsTheMeeplesSortingItSendsBesideItsModifier) {
  // Tubes of three meeples: "+2" and "x3" make three of each meeple, "x1" and "+0" one.
  LevelShape shape;
  shape.active = 4;
  shape.empty = 1;
  shape.perColor = 3;
  shape.colors = "FF8844,6666FF,FFEE11";
  shape.modifiers = "+2,x3,x1,+0";
  TestGame t(LevelDocument({shape}), 2);
  t.Frames(1);
  std::map<std::string, std::string> shown;
  // Four tubes are active, the empty one included. The yield comes from the capacity of three and
  // not from what a tube holds, so the empty tube shows one too.
  for (Tube* tube : t.ActiveTubes()) {
    ASSERT_NE(tube->yieldText, nullptr);
    // Keyed by the modifier's text, so the order of the tubes does not matter; the four modifiers
    // differ and none overwrites another.
    shown[tube->modifierText->text] = tube->yieldText->text;
  }
  // The yield is the capacity times the meeples made of each: 3 * (1 + 2) = 9 for "+2", 3 * 3 = 9
  // for "x3", and 3 * 1 = 3 for both "x1" and "+0".
  const std::map<std::string, std::string> expected{{"+2", "9"}, {"x3", "9"}, {"x1", "3"}, {"+0", "3"}};
  EXPECT_EQ(shown, expected) << "the modifier labels stay as the document writes them";
  // The yield is larger than the modifier and reads at 4.5:1 or better against its outline.
  Tube* tube = t.ActiveTubes().front();
  EXPECT_GT(tube->yieldText->height, tube->modifierText->height);
  EXPECT_GE(ContrastRatio(tube->yieldText->color, LabelOutlineColor(tube->yieldText->color)), 4.5);
}

TEST(Tube, LabelsReadAgainstTheirOutlineInEveryColourTheCampaignPaintsThem) {
  // Pop numbers take the player's colour of the level; some are light, some deep.
  for (const char* hex : {"#55AAFF", "#BBBBFF", "#00AAEE", "#FFEE11", "#FFFFFF", "#771155", "#000000", "#2A9D8F"}) {
    Color c;
    ASSERT_TRUE(TryParseHtmlColor(hex, c));
    // The outline is worked out from the label's own colour, so it has to suit both ends of the
    // range, white and black, as well as the mid tones where contrast is hardest to reach.
    EXPECT_GE(ContrastRatio(c, LabelOutlineColor(c)), 4.5) << hex;
  }
}
