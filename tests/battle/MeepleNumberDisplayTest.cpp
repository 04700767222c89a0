// The player's and the enemies' counters: what each reacts to, counting down in the clash
// without ever showing a negative number, their colours, and their place in the game's screens.
#include <gtest/gtest.h>

#include "battle/MeepleNumberDisplay.h"
#include "content/Game.h"
#include "core/EventsManagerExtension.h"
#include "levels/LevelLoader.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {
SceneOptions NoAds() {
  SceneOptions options;
  options.showAds = false;
  return options;
}
// Both counters live in one scene and hear the same global events, so a test can check that one
// side reacts and that the other stays unmoved.
class MeepleNumberDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = MakeCounter("PlayerCounter", true);
    enemy = MakeCounter("EnemyCounter", false);
    // The scene starts only after both counters have their side, board and label.
    scene.Start();
  }
  MeepleNumberDisplay* MakeCounter(const char* name, bool isPlayer) {
    SceneObject* box = scene.CreateObject(name);
    box->AddComponent<UIImage>();
    SceneObject* count = scene.CreateObject("Count", box);
    auto* display = box->AddComponent<MeepleNumberDisplay>();
    display->isPlayer = isPlayer;
    display->scoreBoard = box;
    display->text = count->AddComponent<UILabel>();
    // The placeholder is no number, so a "0" seen later proves that the counter wrote it.
    display->text->text = "?";
    return display;
  }
  // This is a reference to the label's live text, so it changes with the next event; compare it at
  // once or copy it.
  static const std::string& Shown(const MeepleNumberDisplay* d) { return d->text->text; }
  static Color Painted(const MeepleNumberDisplay* d) { return d->scoreBoard->GetComponent<UIImage>()->color; }

  Scene scene;
  MeepleNumberDisplay* player = nullptr;
  MeepleNumberDisplay* enemy = nullptr;
};
}  // namespace

TEST_F(MeepleNumberDisplayTest, ALevelLoadShowsZeroOnBoth) {
  // A count other than zero is planted first, so the load has to reset the number itself and not
  // just the label.
  player->meeplesSpawned = 4;
  EventsManager::OnStartLoadLevel();
  EXPECT_EQ(Shown(player), "0");
  EXPECT_EQ(Shown(enemy), "0");
  EXPECT_EQ(player->meeplesSpawned, 0);
}

TEST_F(MeepleNumberDisplayTest, EachSideCountsOnlyItsOwnFigures) {
  EventsManager::OnStartLoadLevel();
  EventsManagerExtension::OnSendEnemyNumber(12);
  EXPECT_EQ(Shown(enemy), "12");
  EXPECT_EQ(Shown(player), "0");
  // Six starting and three spawned meeples in place.
  for (int i = 0; i < 6; ++i) EventsManagerExtension::OnMeepleReachedDestination(true);
  // The flag differs from the loop above, yet both kinds of arrival add one: 6 + 3 = 9.
  for (int i = 0; i < 3; ++i) EventsManagerExtension::OnMeepleReachedDestination(false);
  EXPECT_EQ(Shown(player), "9");
  EXPECT_EQ(Shown(enemy), "12");
  // Null stands in for the figure, so a counter may only count these events and must not use the
  // pointer. The enemy goes from 12 to 11, and two meeple deaths take the player from 9 to 7.
  EventsManagerExtension::OnEnemyDestroyedInBattle(nullptr);
  EventsManagerExtension::OnMeepleDestroyedInBattle(nullptr);
  EventsManagerExtension::OnMeepleDestroyedInBattle(nullptr);
  EXPECT_EQ(Shown(enemy), "11");
  EXPECT_EQ(Shown(player), "7");
}

TEST_F(MeepleNumberDisplayTest, MoreDeathsThanTheCountLeaveZeroShowing) {
  EventsManager::OnStartLoadLevel();
  EventsManagerExtension::OnSendEnemyNumber(2);
  for (int i = 0; i < 4; ++i) EventsManagerExtension::OnEnemyDestroyedInBattle(nullptr);
  EXPECT_EQ(Shown(enemy), "0");
  // Only the label stops at zero. The count itself runs on through 2, 1, 0, -1 to -2.
  EXPECT_EQ(enemy->meeplesSpawned, -2);
  EventsManagerExtension::OnMeepleDestroyedInBattle(nullptr);
  EXPECT_EQ(Shown(player), "0");
  // A new level starts from zero again, and the enemy number shows as sent.
  EventsManager::OnStartLoadLevel();
  EventsManagerExtension::OnSendEnemyNumber(5);
  // Five and not three: the load has cleared the -2 before the new number arrives.
  EXPECT_EQ(Shown(enemy), "5");
}

TEST_F(MeepleNumberDisplayTest, EachBoardTakesItsSidesColour) {
  const Color blue(0.1f, 0.3f, 0.9f), red(0.9f, 0.1f, 0.1f);
  EventsManagerExtension::OnPaintPlayerElements(blue);
  EventsManagerExtension::OnPaintEnemyElements(red);
  EXPECT_TRUE(ColorEquals(Painted(player), blue));
  EXPECT_TRUE(ColorEquals(Painted(enemy), red));
  // Re-enabled after its side changed, a counter leaves the paint event it joined.
  enemy->SetEnabled(false);
  // The side changes while the counter is disabled and belongs to no paint event. Enabling it
  // makes two subscribers on the player's event, and disabling it again has to leave just the
  // player's own counter there and none on the enemy's.
  enemy->isPlayer = true;
  enemy->SetEnabled(true);
  enemy->SetEnabled(false);
  EXPECT_EQ(EventsManagerExtension::PaintEnemyElementsEvent.SubscriberCount(), 0u);
  EXPECT_EQ(EventsManagerExtension::PaintPlayerElementsEvent.SubscriberCount(), 1u);
}

TEST_F(MeepleNumberDisplayTest, ACounterEnabledAgainCountsEachArrivalOnce) {
  player->SetEnabled(false);
  player->SetEnabled(true);
  EventsManager::OnStartLoadLevel();
  EventsManagerExtension::OnMeepleReachedDestination(true);
  EventsManagerExtension::OnMeepleReachedDestination(false);
  // A subscription left over from before the disabling would count each arrival twice and show 4.
  EXPECT_EQ(Shown(player), "2");
}

// In the game the counters fill the game screen's boxes, and hear the build while it is hidden.
TEST(MeepleNumberDisplayInGameTest, TheGameScreensBoxesShowTheBuiltLevel) {
  // The in-memory store is put in place before the game is built, so settings saved by earlier
  // runs cannot influence the level it loads.
  SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
  Game game(NoAds());
  game.Frame(1.0f / 60.0f);
  Scene& scene = game.GetScene();
  auto* loader = game.Refs().gameManager->GetComponent<LevelLoader>();
  SceneObject* enemyBox = scene.Find("EnemyCounter");
  SceneObject* playerBox = scene.Find("PlayerCounter");
  // Find has to return the boxes even though they are inactive. The assert ends the test here if
  // one is absent, before the pointers are used.
  ASSERT_TRUE(enemyBox && playerBox);
  EXPECT_FALSE(enemyBox->ActiveInHierarchy());  // the start screen shows, not the game screen
  // The expected number and colours come from the loader, so the test does not depend on the
  // content of a particular level.
  EXPECT_EQ(enemyBox->FindChild("Count")->GetComponent<UILabel>()->text, std::to_string(loader->numberOfEnemies));
  // The player's count rises only as meeples reach their destination, and after this single frame
  // none has.
  EXPECT_EQ(playerBox->FindChild("Count")->GetComponent<UILabel>()->text, "0");
  EXPECT_TRUE(ColorEquals(enemyBox->GetComponent<UIImage>()->color, loader->enemyColor));
  EXPECT_TRUE(ColorEquals(playerBox->GetComponent<UIImage>()->color, loader->playerColor));
}
