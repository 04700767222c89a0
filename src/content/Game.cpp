// Building and starting the game scene.
#include "content/Game.h"

#include "core/GameManager.h"
#include "levels/LevelLoader.h"
#include "levels/XMLLoader.h"

Game::Game(const SceneOptions& options) : _scene(std::make_unique<Scene>()) {
  _refs.options = options;
  BuildGameScene(*_scene, _refs);
  _scene->Start();
  auto* loader = _refs.gameManager ? _refs.gameManager->GetComponent<LevelLoader>() : nullptr;
  if (!XMLLoader::Loaded()) {
    _ok = false;
    _error = "The level document cannot be used: " + XMLLoader::LoadError();
  } else if (!loader || !loader->HasBuildableLevel()) {
    _ok = false;
    _error = "The level document has no level that can be built";
  }
}

bool Game::Frame(float dt) {
  if (_quit) return false;
  _scene->Tick(dt);
  return !_quit;
}
