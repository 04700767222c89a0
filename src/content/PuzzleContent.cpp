// The puzzle's scenery: the row of tubes, the gathering area.
#include "content/Content.h"
#include "platform/scene/Scene.h"

void BuildPuzzle(Scene& scene, SceneRefs& refs) {
  refs.playerTubeRoot = scene.CreateObject("PlayerTubeRoot", refs.world);
  refs.gatheringArea = scene.CreateObject("GatheringArea", refs.world);
}
