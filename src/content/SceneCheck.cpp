// The scene check: a walk over every object of the built scene, with the references each kind
// of component needs written down once, here.
#include "content/SceneCheck.h"

#include <functional>

#include "battle/CameraScript.h"
#include "battle/EnemyMeeple.h"
#include "battle/FinishSequence.h"
#include "battle/MeepleAnimatorScript.h"
#include "battle/MeepleNumberDisplay.h"
#include "content/Content.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "levels/LevelLoader.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"
#include "services/AdsManager.h"
#include "ui/CoinCollectionArea.h"
#include "ui/CoinElevator.h"
#include "ui/DevelopmentUI.h"
#include "ui/SpawnParticles.h"
#include "ui/UIManager.h"

namespace {
// Gathers the findings of the whole check. Every helper below gets the same collector by
// reference, so the lines come out in the order the checks run, and a failed check doesn't stop
// the ones after it.
class Findings {
 public:
  explicit Findings(std::vector<std::string>& out) : _out(out) {}
  // Notes `field` of `component` on `object` as missing unless `present`.
  void Need(bool present, const SceneObject& object, const char* component, const char* field, const char* fix) {
    // The component, the object's name and the field are joined into one sentence, as in:
    // CameraScript on "X": a Camera on the same object is not set; add it to the camera object. A
    // new `field` text must therefore read well before "is not set".
    if (!present) _out.push_back(std::string(component) + " on \"" + object.name + "\": " + field + " is not set; " + fix);
  }

 private:
  // A reference, not a copy: the vector must outlive the collector, which is why CheckGameScene
  // declares the vector first.
  std::vector<std::string>& _out;
};

// The figures are built from templates at every level build. One copy of a template, made in a
// scene of its own that never starts (so nothing of it runs), shows what every copy would lack.
void CheckFigureTemplate(const ObjectTemplate& figureTemplate, const SceneObject& holder, const char* component,
                         const char* field, Findings& f) {
  if (!figureTemplate) return;  // named by the holder's own check
  // The figure and its components belong to this local scene, so no pointer to them may leave the
  // function; only text goes into the findings.
  Scene scratch;
  const SceneObject* figure = figureTemplate(scratch);
  // Stands in the component's place in the message, while `holder` gives the object's name: the
  // scratch figure isn't in the built scene, so its own name would lead nowhere.
  const std::string where = std::string(component) + "'s " + field + " (FigureTemplates.cpp)";
  const char* fix = "the figure templates set it";
  // Points at the figure's field instead of copying it, which keeps two cases apart: null means
  // the figure has neither component, and a pointer to an empty template means the component is
  // there but its deathParticles was left out.
  const ObjectTemplate* particles = nullptr;
  if (const auto* meeple = figure->GetComponent<Meeple>()) particles = &meeple->deathParticles;
  if (const auto* enemy = figure->GetComponent<EnemyMeeple>()) particles = &enemy->deathParticles;
  f.Need(particles, holder, where.c_str(), "a Meeple or an EnemyMeeple on the figure", fix);
  if (particles) f.Need(static_cast<bool>(*particles), holder, where.c_str(), "deathParticles", fix);
  // An Animator is asked for only where a MeepleAnimatorScript is present; a figure without that
  // script passes.
  if (figure->GetComponent<MeepleAnimatorScript>())
    f.Need(figure->GetComponent<Animator>(), holder, where.c_str(), "an Animator beside MeepleAnimatorScript",
           "BuildFigure adds it");
}

void CheckArrow(const SceneObject* arrow, const SceneObject& o, const char* field, Findings& f) {
  if (!arrow) return;  // named as missing itself
  // Joined with the part's name below, so "entryArrow" gives "entryArrow's MeshRenderer". The
  // joined string is a temporary that lives until the Need call ends, long enough because Need
  // copies the text.
  const std::string what = std::string(field) + "'s ";
  const char* fix = "BuildPuzzle gives every arrow its image and animation (PuzzleContent.cpp)";
  f.Need(arrow->GetComponent<MeshRenderer>(), o, "Tube", (what + "MeshRenderer").c_str(), fix);
  f.Need(arrow->GetComponent<Animator>(), o, "Tube", (what + "Animator").c_str(), fix);
}

// Tests the tube's own references first, then looks inside the arrows and the figure template.
// Those later helpers return silently on a null arrow or an empty template, relying on the lines
// here to have named it.
void CheckTube(const Tube& t, Findings& f) {
  const SceneObject& o = *t.gameObject;
  const char* fix = "BuildPuzzle gives every tube its parts (PuzzleContent.cpp)";
  f.Need(static_cast<bool>(t.meepleTemplate), o, "Tube", "meepleTemplate", fix);
  // Has a fix of its own because the cause is build order: a tube made before the gathering area
  // has nothing to point at.
  f.Need(t.gatheringArea, o, "Tube", "gatheringArea", "build the gathering area before the tubes");
  f.Need(t.entryArrow, o, "Tube", "entryArrow", fix);
  f.Need(t.exitArrow, o, "Tube", "exitArrow", fix);
  f.Need(t.meepleLineStartPoint, o, "Tube", "meepleLineStartPoint", fix);
  f.Need(t.exitPoint, o, "Tube", "exitPoint", fix);
  f.Need(t.popPoint, o, "Tube", "popPoint", fix);
  f.Need(t.padsRoot, o, "Tube", "padsRoot", fix);
  // The null test must come first, as it guards the ChildCount call. A missing padsRoot gives two
  // findings, this one and the one above; extra pads pass, and one too few fails.
  f.Need(t.padsRoot && static_cast<int>(t.padsRoot->ChildCount()) >= LevelLoader::PADS_PER_TUBE, o, "Tube",
         "padsRoot's pads (one per place, LevelLoader::PADS_PER_TUBE)", fix);
  f.Need(t.comfettiRefrence, o, "Tube", "comfettiRefrence", fix);
  f.Need(static_cast<bool>(t.confettiTemplate), o, "Tube", "confettiTemplate", fix);
  f.Need(t.modifierText, o, "Tube", "modifierText", fix);
  f.Need(t.popNumberCanvas, o, "Tube", "popNumberCanvas", fix);
  f.Need(t.popTextNumber, o, "Tube", "popTextNumber", fix);
  f.Need(static_cast<bool>(t.popTextNumberTemplate), o, "Tube", "popTextNumberTemplate", fix);
  f.Need(t.curtain, o, "Tube", "curtain", fix);
  CheckArrow(t.entryArrow, o, "entryArrow", f);
  CheckArrow(t.exitArrow, o, "exitArrow", f);
  // Runs once per tube, so a fault in a template that several tubes share is listed for each of
  // them.
  CheckFigureTemplate(t.meepleTemplate, o, "Tube", "meepleTemplate", f);
}

void CheckScreens(const UIManager& ui, Findings& f) {
  const SceneObject& o = *ui.gameObject;
  const char* fix = "BuildScreens sets it (ScreenContent.cpp)";
  // These must match the object names given in BuildScreens; renaming a screen there means
  // renaming it here. The order of the list doesn't matter to this loop.
  for (const char* name : {"StartScreen", "GameScreen", "SettingsScreen", "WinScreen", "LoseScreen"}) {
    bool found = false;
    // Null entries are skipped, so a null in the list shows up as the name that wasn't found.
    for (const auto& screen : ui.screens) found = found || (screen && screen->name == name);
    const std::string field = std::string("screens entry \"") + name + "\"";
    f.Need(found, o, "UIManager", field.c_str(), "add the screen object of that name to UIManager::screens");
  }
  // Here the position counts, not the name. The size is tested first so that a list of none or one
  // is never indexed past its end.
  f.Need(ui.screens.size() >= 2 && ui.screens[1], o, "UIManager", "screens[1] (the screen the coins fly on)",
         "put the win screen second in UIManager::screens");
  f.Need(static_cast<bool>(ui.winText), o, "UIManager", "winText", fix);
  f.Need(static_cast<bool>(ui.levelNumber), o, "UIManager", "levelNumber", fix);
  f.Need(static_cast<bool>(ui.versionText), o, "UIManager", "versionText", fix);
  f.Need(static_cast<bool>(ui.hapticsToggle), o, "UIManager", "hapticsToggle", fix);
  f.Need(static_cast<bool>(ui.soundToggle), o, "UIManager", "soundToggle", fix);
  f.Need(static_cast<bool>(ui.coin), o, "UIManager", "coin", fix);
  // This is the UIRect of the coin icon, not the CoinCollectionArea component, which
  // CheckComponent tests in a branch of its own.
  f.Need(static_cast<bool>(ui.coinCollectionArea), o, "UIManager", "coinCollectionArea", fix);
}

// Picks the check by the component's run-time type, and the first match wins. A type without a
// branch passes with no finding, so a new component that needs references has to be added here. A
// class derived from a listed one would also match its base, so its branch must stand before the
// base's.
void CheckComponent(const Component& c, Findings& f) {
  const SceneObject& o = *c.gameObject;
  if (auto* tube = dynamic_cast<const Tube*>(&c)) {
    CheckTube(*tube, f);
  } else if (auto* loader = dynamic_cast<const LevelLoader*>(&c)) {
    f.Need(loader->EnemySpawn(), o, "LevelLoader", "enemySpawn", "BuildBattle sets it (BattleContent.cpp)");
    f.Need(static_cast<bool>(loader->enemyMeepleTemplate), o, "LevelLoader", "enemyMeepleTemplate",
           "BuildBattle sets it (BattleContent.cpp)");
    CheckFigureTemplate(loader->enemyMeepleTemplate, o, "LevelLoader", "enemyMeepleTemplate", f);
  } else if (auto* finish = dynamic_cast<const FinishSequence*>(&c)) {
    f.Need(finish->gatheringArea, o, "FinishSequence", "gatheringArea", "BuildBattle sets it (BattleContent.cpp)");
    // If the manager object has a FinishSequence but no LevelLoader, both this line and
    // CheckGameScene's own test report it.
    f.Need(o.GetComponent<LevelLoader>(), o, "FinishSequence", "a LevelLoader on the same object",
           "add the finish sequence to the game manager object");
  } else if (auto* display = dynamic_cast<const MeepleNumberDisplay*>(&c)) {
    f.Need(display->scoreBoard, o, "MeepleNumberDisplay", "scoreBoard", "BuildBattleCounters sets it (BattleContent.cpp)");
    f.Need(display->text, o, "MeepleNumberDisplay", "text", "BuildBattleCounters sets it (BattleContent.cpp)");
  } else if (auto* ui = dynamic_cast<const UIManager*>(&c)) {
    CheckScreens(*ui, f);
  } else if (auto* counter = dynamic_cast<const CoinCollectionArea*>(&c)) {
    f.Need(static_cast<bool>(counter->coinsAmount), o, "CoinCollectionArea", "coinsAmount",
           "BuildScreens sets it (ScreenContent.cpp)");
  } else if (auto* dev = dynamic_cast<const DevelopmentUI*>(&c)) {
    f.Need(static_cast<bool>(dev->levelLabel), o, "DevelopmentUI", "levelLabel", "BuildScreens sets it (ScreenContent.cpp)");
  } else if (dynamic_cast<const CameraScript*>(&c)) {
    f.Need(o.GetComponent<Camera>(), o, "CameraScript", "a Camera on the same object", "add it to the camera object");
  } else if (auto* elevator = dynamic_cast<const CoinElevator*>(&c)) {
    const char* fix = "give the coin elevator its rects and coin template where it is built";
    f.Need(static_cast<bool>(elevator->spawnAreaReference), o, "CoinElevator", "spawnAreaReference", fix);
    f.Need(static_cast<bool>(elevator->collectionAreaReference), o, "CoinElevator", "collectionAreaReference", fix);
    f.Need(static_cast<bool>(elevator->coinTemplate), o, "CoinElevator", "coinTemplate", fix);
  } else if (auto* spawner = dynamic_cast<const SpawnParticles*>(&c)) {
    f.Need(static_cast<bool>(spawner->particles), o, "SpawnParticles", "particles", "give it the effect's template");
  }
}

// Goes depth first: an object's components come before its children's, so findings follow the
// scene tree from the top down.
void Walk(const SceneObject& object, Findings& f) {
  for (const auto& component : object.Components()) CheckComponent(*component, f);
  for (const SceneObject* child : object.Children()) Walk(*child, f);
}
}  // namespace

std::vector<std::string> CheckGameScene(const Scene& scene, const SceneRefs& refs) {
  std::vector<std::string> missing;
  Findings f(missing);
  // The components the others reach through GameManager::Singleton's object.
  if (!refs.gameManager) {
    // Written straight to the list because Need takes the name from an object, and here there is
    // none.
    missing.push_back("the scene has no game manager object; BuildGameManager creates it (GameScene.cpp)");
  } else {
    const SceneObject& m = *refs.gameManager;
    const char* fix = "add it to the game manager object";
    f.Need(m.GetComponent<GameManager>(), m, "the game manager object", "GameManager", fix);
    f.Need(m.GetComponent<LevelLoader>(), m, "the game manager object", "LevelLoader", fix);
    f.Need(m.GetComponent<PlayerDataManager>(), m, "the game manager object", "PlayerDataManager", fix);
    f.Need(m.GetComponent<InputManager>(), m, "the game manager object", "InputManager", fix);
    f.Need(m.GetComponent<FinishSequence>(), m, "the game manager object", "FinishSequence", fix);
    // Without adverts a missing AdsManager is no finding; the other five components are needed
    // either way.
    if (refs.options.showAds) f.Need(m.GetComponent<AdsManager>(), m, "the game manager object", "AdsManager", fix);
  }
  // Runs even when the game manager is missing, so one start lists the faults of the rest of the
  // scene too.
  for (const SceneObject* root : scene.Roots()) Walk(*root, f);
  return missing;
}
