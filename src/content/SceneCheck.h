// The check that runs once the game scene is built and before it starts: every reference a
// component needs (templates, targets, screen widgets, the components it reaches through the
// game manager) is there. A wiring mistake is then named at start instead of leaving a level
// that never finishes, with nothing in the log.
#pragma once
#include <string>
#include <vector>

class Scene;
struct SceneRefs;

// One line per missing reference: the object, the component and the field, and how to fix it.
// Empty when the scene is whole.
std::vector<std::string> CheckGameScene(const Scene& scene, const SceneRefs& refs);
