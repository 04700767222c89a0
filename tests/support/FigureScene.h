// A started scene holding figures made from the game's own templates, without the rest of the
// game: for tests of the figures' own behaviour.
#pragma once
#include <glm/glm.hpp>

#include "content/FigureTemplates.h"
#include "platform/scene/Scene.h"

struct FigureScene {
  static constexpr float FRAME = 1.0f / 60.0f;
  Scene scene;
  FigureScene() { scene.Start(); }
  SceneObject* MakeMeeple(glm::vec3 at = glm::vec3(0.0f)) {
    return scene.Instantiate(MeepleTemplate(), nullptr, at, glm::quat(1, 0, 0, 0));
  }
  SceneObject* MakeEnemy(glm::vec3 at = glm::vec3(0.0f)) {
    return scene.Instantiate(EnemyMeepleTemplate(), nullptr, at, glm::quat(1, 0, 0, 0));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(FRAME);
  }
};
