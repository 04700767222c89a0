// A game scene with a reference left out does not start: the error names the object, the
// component and the field, and says where it is set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/EnemyMeeple.h"
#include "battle/FinishSequence.h"
#include "content/Game.h"
#include "core/GameManager.h"
#include "levels/LevelLoader.h"
#include "platform/Callback.h"
#include "platform/anim/Animator.h"
#include "platform/store/MemorySettingsStore.h"
#include "puzzle/Tube.h"
#include "ui/UIManager.h"

namespace {
class SceneCheckTest : public ::testing::Test {
 protected:
  // Each test gets its own empty store in memory, so no settings carry over from another test.
  void SetUp() override { SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>()); }
  void TearDown() override { SettingsStore::SetCurrent(nullptr); }
};

TEST_F(SceneCheckTest, AMissingReferenceStopsTheGameAtStartAndIsNamed) {
  struct Case {
    const char* name;
    // Runs on the built scene before it starts. A case reaches its object by name through the
    // scene or directly through the refs.
    Callback<void(Scene&, SceneRefs&)> breakIt;
    // Every fragment must occur in the error, but each is searched for separately, so their order
    // and the words between them are free.
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"a tube without its pop point",
       [](Scene& scene, SceneRefs&) { scene.Find("Tube2")->GetComponent<Tube>()->popPoint = nullptr; },
       {"Tube on \"Tube2\"", "popPoint is not set", "PuzzleContent.cpp"}},
      {"the level builder without the enemy template",
       [](Scene&, SceneRefs& refs) { refs.gameManager->GetComponent<LevelLoader>()->enemyMeepleTemplate = {}; },
       {"LevelLoader on \"GameManager\"", "enemyMeepleTemplate"}},
      {"the finish sequence without its gathering area",
       [](Scene&, SceneRefs& refs) { refs.gameManager->GetComponent<FinishSequence>()->gatheringArea = nullptr; },
       {"FinishSequence", "gatheringArea"}},
      {"the screens without the lose screen",
       [](Scene&, SceneRefs& refs) {
         auto& screens = refs.canvas->GetComponent<UIManager>()->screens;
         // The entry is removed, not set to null, so the error has to name a screen that no longer
         // has a slot in the list. Testing the handle first keeps an empty one from being
         // dereferenced.
         std::erase_if(screens, [](const Handle<SceneObject>& s) { return s && s->name == "LoseScreen"; });
       },
       {"UIManager", "screens entry \"LoseScreen\""}},
      {"the enemy figure template without its death particles",
       [](Scene&, SceneRefs& refs) {
         auto* loader = refs.gameManager->GetComponent<LevelLoader>();
         // The old factory is copied into the lambda before the assignment replaces it; calling
         // the loader's member from inside would call this lambda again without end. The gap
         // exists only on a figure the factory has made, not on any object in the scene.
         loader->enemyMeepleTemplate = [made = loader->enemyMeepleTemplate](Scene& s) {
           SceneObject* figure = made(s);
           figure->GetComponent<EnemyMeeple>()->deathParticles = {};
           return figure;
         };
       },
       {"LevelLoader's enemyMeepleTemplate", "deathParticles is not set"}},
      {"a tube whose exit arrow has no animation",
       [](Scene& scene, SceneRefs&) {
         Tube* tube = scene.Find("Tube3")->GetComponent<Tube>();
         // The arrow reference itself stays set and only the component on it goes, so a plain null
         // test of exitArrow would not find this gap. The flush completes the removal before the
         // scene is checked.
         scene.Destroy(tube->exitArrow->GetComponent<Animator>());
         scene.FlushDestroyed();
       },
       {"Tube on \"Tube3\"", "exitArrow's Animator"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case keeps one case's damage out of the next.
    Game game(SceneOptions{}, c.breakIt);
    EXPECT_FALSE(game.Ok());
    for (const std::string& fragment : c.named) EXPECT_NE(game.Error().find(fragment), std::string::npos) << game.Error();
    // Nothing of the broken scene ran: no singleton taken, no level built, no frame.
    EXPECT_FALSE(game.GetScene().Started());
    EXPECT_EQ(GameManager::Singleton.Get(), nullptr);
    EXPECT_FALSE(game.Frame(1.0f / 60.0f));
  }
}

// Two references of one component are cleared at once; a check that stopped at its first gap would
// leave one of the two names out of the error.
TEST_F(SceneCheckTest, EveryGapIsNamedNotOnlyTheFirst) {
  Game game(SceneOptions{}, [](Scene& scene, SceneRefs&) {
    Tube* tube = scene.Find("Tube0")->GetComponent<Tube>();
    tube->exitPoint = nullptr;
    tube->curtain = nullptr;
  });
  EXPECT_NE(game.Error().find("exitPoint"), std::string::npos) << game.Error();
  EXPECT_NE(game.Error().find("curtain"), std::string::npos) << game.Error();
}
}  // namespace
