// Symbols on the puzzle meeples: one badge per level colour, none in the player's colour, and
// the settings switch that takes them off.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/ColourVision.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/MemorySettingsStore.h"
#include "puzzle/Meeple.h"
#include "puzzle/MeepleSymbols.h"
#include "puzzle/Tube.h"
#include "support/TestGame.h"

namespace {
// Both tests build a whole game from one small three-colour level, run two frames and then inspect
// the child named "Symbol" under the meeples standing in tubes. The first groups badge meshes by
// body colour to show that colours and symbols pair up one to one, and measures contrast and
// distance to the main camera. The second repaints one meeple to the player's colour and back,
// then works the settings screen to switch the badges off and on again.
std::string LevelOfThreeColours() {
  LevelShape shape;
  shape.active = 4;
  shape.empty = 1;
  shape.perColor = 3;
  shape.colors = "FF8844,6666FF,FFEE11";
  shape.modifiers = "+1,+1,+1,+1";
  return LevelDocument({shape});
}

std::vector<Meeple*> PuzzleMeeples(TestGame& t) {
  std::vector<Meeple*> meeples;
  for (Tube* tube : t.ActiveTubes())
    for (SceneObject* o : tube->MeeplesInTube()) meeples.push_back(o->GetComponent<Meeple>());
  return meeples;
}
}  // namespace

TEST(MeepleSymbols, EachLevelColourWearsItsOwnSymbolFacingTheCamera) {
  TestGame t(LevelOfThreeColours(), 3);
  t.Frames(2);
  std::map<std::string, std::set<std::string>> symbolsOfColour;
  std::set<std::string> symbols;
  for (Meeple* m : PuzzleMeeples(t)) {
    SceneObject* badge = m->gameObject->FindChild("Symbol");
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->ActiveInHierarchy());
    auto* ink = badge->GetComponent<MeshRenderer>();
    const Color body = m->TeamColor();
    // The three channels printed as text and joined make the map key, so meeples of equal colour
    // share one set; alpha plays no part.
    symbolsOfColour[std::to_string(body.r) + std::to_string(body.g) + std::to_string(body.b)].insert(ink->mesh);
    symbols.insert(ink->mesh);
    EXPECT_GE(ContrastRatio(ink->material.color, body), 3.0) << "the badge stands out on its body";
    // In front of the figure as the camera sees it.
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 eye = camera->gameObject->Position();
    EXPECT_LT(glm::length(badge->Position() - eye), glm::length(m->gameObject->Position() + glm::vec3(0, 0.95f, 0) - eye));
  }
  EXPECT_EQ(symbolsOfColour.size(), 3u);
  for (const auto& [colour, worn] : symbolsOfColour) EXPECT_EQ(worn.size(), 1u) << "one symbol per colour";
  // One mesh per colour would still hold if two colours wore the same mesh; only this total, which
  // would then be 2, catches that.
  EXPECT_EQ(symbols.size(), 3u) << "no two colours share a symbol";
}

TEST(MeepleSymbols, PlayerColouredMeeplesWearNoneAndTheSwitchTakesThemOff) {
  TestGame t(LevelOfThreeColours(), 3);
  t.Frames(2);
  Meeple* m = PuzzleMeeples(t).front();
  SceneObject* badge = m->gameObject->FindChild("Symbol");
  const Color level = m->TeamColor();
  m->SetTeamColor(Color(0.2f, 0.7f, 1.0f, 1.0f));
  // The badge is checked only after SetColor has followed the new team colour.
  m->SetColor();
  EXPECT_FALSE(badge->ActiveSelf()) << "the player's colour carries no symbol";
  m->SetTeamColor(level);
  m->SetColor();
  EXPECT_TRUE(badge->ActiveSelf());

  // An ASSERT that fails in here leaves only the lambda, and the test body goes on.
  auto flipSwitch = [&t] {
    ASSERT_TRUE(t.PressControl("SettingsButton"));
    t.Frames(1);
    ASSERT_TRUE(t.PressControl("SymbolsToggle"));
    t.Frames(1);
    ASSERT_TRUE(t.PressControl("SettingsCloseButton"));
    t.Frames(1);
  };
  flipSwitch();
  for (Meeple* each : PuzzleMeeples(t)) EXPECT_FALSE(each->gameObject->FindChild("Symbol")->ActiveSelf());
  // The fallback of 1 makes a missing key fail, so the switch must really have written 0.
  EXPECT_EQ(t.Store().GetInt("Symbols", 1), 0) << "stored like the other options";
  flipSwitch();
  for (Meeple* each : PuzzleMeeples(t)) EXPECT_TRUE(each->gameObject->FindChild("Symbol")->ActiveSelf());
}
