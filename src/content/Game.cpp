// Building and starting the game scene.
#include "content/Game.h"

#include <vector>

#include "content/SceneCheck.h"
#include "content/art/Art.h"
#include "core/GameManager.h"
#include "levels/LevelLoader.h"
#include "levels/XMLLoader.h"
#include "platform/Callback.h"
#include "platform/StartupMarks.h"

Game::Game(const SceneOptions& options, const Callback<void(Scene&, SceneRefs&)>& adjust)
    : _scene(std::make_unique<Scene>()) {
  RegisterArt();
  _refs.options = options;
  BuildGameScene(*_scene, _refs);
  StartupMark("scene-built");
  if (adjust) adjust(*_scene, _refs);
  // A scene that misses a reference would fail later and quietly (a level that never
  // finishes): it does not start, and the error names every gap. The page builds the very scene
  // the desktop and headless builds check at every start (and the tests with every change), and
  // leaves the check's code out of its download.
#ifdef __EMSCRIPTEN__
  const std::vector<std::string> missing;
#else
  const std::vector<std::string> missing = CheckGameScene(*_scene, _refs);
#endif
  if (!missing.empty()) {
    _ok = false;
    _error = "The game scene is not wired up completely:";
    for (const std::string& line : missing) _error += "\n  " + line;
    return;
  }
  _scene->Start();
  StartupMark("scene-started");  // the level built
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
  if (_quit || !_scene->Started()) return false;
  _scene->Tick(dt);
  return !_quit;
}
