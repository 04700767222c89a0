// The puzzle's scenery: the row of tubes under PlayerTubeRoot with their pads, points, arrows,
// modifier sign, curtain and effects; the gathering area at the world origin with its bar; and
// the tube selection on the game manager object.
//
// The layout is measured for a view of 5 to 4 (the camera's fitted viewport): the seven tube
// places fill its width, so on a 390 x 844 phone every tube is about 50 points wide. The camera
// looks from -z, so world +x is screen left: tube 0 stands at the left.
#include "battle/BarAnimatorScript.h"
#include "content/Content.h"
#include "content/FigureTemplates.h"
#include "content/TubeBodyFit.h"
#include "content/TubeRowFraming.h"
#include "levels/LevelLoader.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/Scene.h"
#include "puzzle/ArrowsSynch.h"
#include "puzzle/GatheringArea.h"
#include "puzzle/InputManager.h"
#include "puzzle/Pad.h"
#include "puzzle/Tube.h"
#include "puzzle/TubeShake.h"

namespace {
constexpr int TUBE_COUNT = 7;
constexpr float TUBE_PITCH = 1.35f;   // centre to centre along x
constexpr float ROW_Z = -5.1f;        // the tubes' centres
constexpr float PAD_SPACING = 0.55f;  // along the tube; pad 0 is at the back, by the exit
constexpr float PAD0_Z = 0.5f * PAD_SPACING * (LevelLoader::PADS_PER_TUBE - 1);
constexpr float TUBE_BACK = PAD0_Z + 0.375f;
constexpr float TUBE_FRONT = -TUBE_BACK;
// A meeple stands at its pad plus 0.3; the pop point is at that height, clear of the last pad.
constexpr float LINE_HEIGHT = 0.3f;
constexpr float POP_Z = -PAD0_Z - 0.9f;
constexpr float EXIT_Z = TUBE_BACK + 0.4f;
// The tube's hit box covers the tube, the meeples standing in it and the selected one waiting at
// its pop point, and spans the whole pitch so that neighbouring boxes touch.
constexpr float BOX_HEIGHT = 1.0f;
constexpr float BOX_FRONT = POP_Z - 0.35f;

MeshRenderer* AddMesh(Scene& scene, SceneObject* parent, const char* name, const char* mesh, glm::vec3 position,
                      glm::vec3 scale) {
  SceneObject* object = scene.CreateObject(name, parent);
  object->localPosition = position;
  object->localScale = scale;
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->mesh = mesh;
  return renderer;
}

// An arrow floating over the pop point: its picture is a transparent, unlit "arrow" whose alpha
// the fades change; the mesh points along its +y axis. It leans back to face the camera, which
// looks down on the row steeply, so it reads as a full arrow and not as a sliver seen edge on:
// the exit arrow points up the screen, out of the tube, the entry arrow down into it.
// Both arrows share one colour: hiding a tube's arrows paints the entry arrow in the exit
// arrow's colour. A vivid green stands out on the sand, the glass tubes and every sky.
constexpr Color ARROW_GREEN{0.16f, 0.86f, 0.30f, 0.0f};

SceneObject* BuildArrow(Scene& scene, SceneObject* popPoint, const char* name, bool exitArrow) {
  SceneObject* arrow = scene.CreateObject(name, popPoint);
  arrow->localPosition = {0, 1.45f, 0};
  arrow->localScale = {0.95f, 0.95f, 0.95f};
  glm::quat facing = glm::angleAxis(glm::radians(TubeRowView::PITCH), glm::vec3(1, 0, 0));
  if (!exitArrow) facing = facing * glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1));
  arrow->localRotation = facing;
  auto* image = arrow->AddComponent<MeshRenderer>();
  image->mesh = "arrow";
  image->material.name = "Arrow";
  image->material.transparent = true;
  image->material.unlit = true;
  image->material.color = ARROW_GREEN;
  arrow->AddComponent<ArrowsSynch>();
  arrow->AddComponent<Animator>()->controller = ArrowController(exitArrow);
  return arrow;
}

void BuildTube(Scene& scene, SceneRefs& refs, int index, const ObjectTemplate& meepleTemplate) {
  SceneObject* object = scene.CreateObject("Tube" + std::to_string(index), refs.playerTubeRoot);
  object->localPosition = {(TUBE_COUNT / 2 - index) * TUBE_PITCH, 0, 0};
  auto* box = object->AddComponent<BoxCollider>();
  box->center = {0, BOX_HEIGHT * 0.5f, 0.5f * (BOX_FRONT + TUBE_BACK)};
  box->size = {TUBE_PITCH - 0.02f, BOX_HEIGHT, TUBE_BACK - BOX_FRONT};
  auto* tube = object->AddComponent<Tube>();
  tube->distanceBetweenMeeples = PAD_SPACING;
  tube->maxMeeplesCapacity = LevelLoader::PADS_PER_TUBE;
  tube->meepleTemplate = meepleTemplate;
  tube->gatheringArea = refs.gatheringArea;
  auto* fit = object->AddComponent<TubeBodyFit>();
  fit->backZ = TUBE_BACK;
  fit->firstPadZ = PAD0_Z;
  fit->padSpacing = PAD_SPACING;
  fit->endMargin = TUBE_BACK - PAD0_Z;
  fit->popGap = TUBE_FRONT - POP_Z;
  fit->boxPopMargin = POP_Z - BOX_FRONT;
  fit->maxPads = LevelLoader::PADS_PER_TUBE;
  object->AddComponent<TubeShake>();

  AddMesh(scene, object, "TubeBody", "tube", {0, 0, 0.5f * (TUBE_FRONT + TUBE_BACK)},
          {1.1f, 0.45f, TUBE_BACK - TUBE_FRONT})
      ->material.surface = SURFACE_GLASS;

  SceneObject* pads = scene.CreateObject("Pads", object);
  tube->padsRoot = pads;
  for (int i = 0; i < LevelLoader::PADS_PER_TUBE; ++i) {
    SceneObject* padObject = scene.CreateObject("Pad" + std::to_string(i), pads);
    padObject->localPosition = {0, 0, PAD0_Z - i * PAD_SPACING};
    auto* pad = padObject->AddComponent<Pad>();
    // The meeple rises six times as fast as its pad: both arrive together.
    pad->raisingSpeed = 1.0f;
    pad->heightToRaise = 0.25f;
    pad->heightToRaiseMeeple = LINE_HEIGHT + 6.0f * 0.25f;
    AddMesh(scene, padObject, "PadMesh", "pad", {0, 0, 0}, {0.5f, LINE_HEIGHT, 0.5f});
  }

  SceneObject* lineStart = scene.CreateObject("MeepleLineStart", object);
  lineStart->localPosition = {0, LINE_HEIGHT, PAD0_Z};
  tube->meepleLineStartPoint = lineStart;

  SceneObject* popPoint = scene.CreateObject("PopPoint", object);
  popPoint->localPosition = {0, LINE_HEIGHT, POP_Z};
  tube->popPoint = popPoint;
  // Entry first, exit last: the arrow sync of another tube ends on this exit arrow's time.
  tube->entryArrow = BuildArrow(scene, popPoint, "EntryArrow", false);
  tube->exitArrow = BuildArrow(scene, popPoint, "ExitArrow", true);

  SceneObject* exitPoint = scene.CreateObject("ExitPoint", object);
  exitPoint->localPosition = {0, 0, EXIT_Z};
  tube->exitPoint = exitPoint;

  // The sign stands over the back of the tube, above the meeples running out beneath it; the
  // label sits on a board two levels below the sign.
  SceneObject* sign = scene.CreateObject("ModifierSign", object);
  sign->localPosition = {0, 1.55f, TUBE_BACK};
  AddMesh(scene, sign, "SignMesh", "sign", {0, 0, 0}, {1.1f, 0.6f, 0.08f})->material.name = "Sign";
  SceneObject* board = scene.CreateObject("Board", sign);
  board->localPosition = {0, 0.3f, -0.06f};
  SceneObject* labelObject = scene.CreateObject("ModifierText", board);
  auto* label = labelObject->AddComponent<TextLabel3D>();
  label->height = 0.42f;
  tube->modifierText = label;
  // What sorting the tube brings, large, over the sign: the number a choice of tubes turns on.
  SceneObject* yieldObject = scene.CreateObject("YieldText", board);
  yieldObject->localPosition = {0, 0.95f, 0};
  auto* yield = yieldObject->AddComponent<TextLabel3D>();
  yield->height = 0.7f;
  tube->yieldText = yield;

  MeshRenderer* curtain = AddMesh(scene, object, "Curtain", "curtain", {0, 0, TUBE_BACK}, {1.0f, 1.1f, 0.05f});
  curtain->material.name = "Curtain";
  curtain->material.transparent = true;
  tube->curtain = curtain->gameObject;

  SceneObject* confetti = scene.CreateObject("ConfettiReference", object);
  confetti->localPosition = {0, 0.8f, EXIT_Z};
  confetti->localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  confetti->SetActive(false);
  tube->comfettiRefrence = confetti;
  tube->confettiTemplate = ConfettiTemplate();

  SceneObject* popCanvas = scene.CreateObject("PopNumberCanvas", object);
  tube->popNumberCanvas = popCanvas;
  SceneObject* popLabel = scene.CreateObject("PopNumberReference", popCanvas);
  popLabel->localPosition = {0, 3.3f, TUBE_BACK};
  popLabel->AddComponent<TextLabel3D>()->height = 0.45f;
  popLabel->SetActive(false);
  tube->popTextNumber = popLabel->GetComponent<TextLabel3D>();
  tube->popTextNumberTemplate = PopNumberTemplate();
}

// The bar closes the gathering area towards the clash and opens at the finish.
void BuildBar(Scene& scene, SceneRefs& refs) {
  SceneObject* bar = scene.CreateObject("Bar", refs.world);
  bar->localPosition = {0, 0, 3.0f};
  // Painted wood, so once open it reads as a gate of the scene and not as a bar of the screens.
  MeshRenderer* handle = AddMesh(scene, bar, "BarHandle", "bar", {0, 0.45f, 0}, {6.0f, 0.25f, 0.25f});
  handle->material.color = {0.62f, 0.38f, 0.22f, 1.0f};
  handle->posedByParent = true;  // lifted by the bar's animator
  bar->AddComponent<Animator>()->controller = BarController();
  bar->AddComponent<BarAnimatorScript>();
  // Two posts at its ends, tall enough to hold it once lifted: open, it reads as the lintel of a
  // gate the crowds run through, not as a bar floating over the clash.
  for (float side : {-1.0f, 1.0f}) {
    MeshRenderer* post = AddMesh(scene, refs.world, "GatePost", "cylinder", {side * 3.12f, 1.1f, 3.0f},
                                 {0.22f, 2.2f, 0.22f});
    post->material.color = {0.55f, 0.33f, 0.19f, 1.0f};
  }
}
}  // namespace

void BuildPuzzle(Scene& scene, SceneRefs& refs) {
  // Measured from the world origin: the spiral of places is centred there.
  refs.gatheringArea = scene.CreateObject("GatheringArea", refs.world);
  refs.gatheringArea->AddComponent<GatheringArea>()->numberOfMeeples = 0;
  // A paved round of warm stone where the crowd gathers.
  MeshRenderer* platform =
      AddMesh(scene, refs.gatheringArea, "Platform", "cylinder", {0, -0.02f, 0}, {4.6f, 0.04f, 4.6f});
  platform->material.name = "GatheringPlatform";
  platform->material.color = {0.86f, 0.78f, 0.68f, 1.0f};
  platform->material.surface = SURFACE_PLAZA;

  refs.playerTubeRoot = scene.CreateObject("PlayerTubeRoot", refs.world);
  refs.playerTubeRoot->localPosition = {0, 0, ROW_Z};
  const ObjectTemplate meeple = MeepleTemplate();
  for (int i = 0; i < TUBE_COUNT; ++i) BuildTube(scene, refs, i, meeple);

  BuildBar(scene, refs);

  refs.gameManager->AddComponent<InputManager>();
  if (auto* loader = refs.gameManager->GetComponent<LevelLoader>()) loader->PlayerTubeRoot = refs.playerTubeRoot;
}
