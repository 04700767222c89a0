// The running game: the scene built from the content, started, and its one frame function that
// the desktop loop, the browser's main loop and the headless loop all call.
#pragma once
#include <memory>
#include <string>

#include "content/Content.h"
#include "platform/Callback.h"
#include "platform/scene/Scene.h"

class Game {
 public:
  // `adjust`, when given, changes the built scene before it is checked and started (tests
  // break a reference with it).
  explicit Game(const SceneOptions& options, const Callback<void(Scene&, SceneRefs&)>& adjust = {});

  // False when the scene misses a reference its components need (the scene is then not
  // started) or the level document cannot be used at all; `Error()` says why.
  bool Ok() const { return _ok; }
  const std::string& Error() const { return _error; }

  // One frame of `dt` seconds; false once the game asks to stop.
  bool Frame(float dt);
  void RequestQuit(int exitCode) {
    _quit = true;
    _exitCode = exitCode;
  }
  int ExitCode() const { return _exitCode; }

  Scene& GetScene() { return *_scene; }
  SceneRefs& Refs() { return _refs; }

 private:
  std::unique_ptr<Scene> _scene;
  SceneRefs _refs;
  bool _ok = true;
  std::string _error;
  bool _quit = false;
  int _exitCode = 0;
};
