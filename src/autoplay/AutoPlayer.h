// The built-in player: plays levels through the real input path, as a person would. It reads the
// board from the scene, asks the solver for moves, and turns each move into two taps at the
// tubes' places on the screen (the ray casts and the tube selection do the rest), waiting for the
// figures between taps. It runs as a frame hook, after the scene's own frame stages.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "autoplay/BoardReader.h"
#include "autoplay/LevelReport.h"
#include "autoplay/Solver.h"
#include "core/ConnectionList.h"
#include "platform/Callback.h"

class Game;
class Meeple;
class Tube;
class EnemyMeeple;
class InputManager;
class LevelLoader;
class SceneObject;

class AutoPlayer {
 public:
  struct Options {
    int levels = 1;
    Strategy strategy = Strategy::BEST;
    // Each finished level's line, or none (the command line writes them to its report file).
    Callback<void(const LevelReport&)> report;
    // Game time a level may take before the player gives up on it (and the run exits 1).
    float levelTimeLimit = 600.0f;
    // A short pause before each tap, as a person takes.
    float thinkSeconds = 0.12f;
    // Where taps go: queued into the game's input by default. The browser test hands them to a
    // real touch screen instead, so they arrive a little later and through the page's events.
    Callback<void(glm::vec2)> press;
  };

  AutoPlayer(Game& game, Options options);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  bool Finished() const { return _phase == Phase::DONE; }
  bool Failed() const { return _phase == Phase::FAILED; }
  const std::string& Failure() const { return _failure; }
  const std::vector<LevelReport>& Reports() const { return _reports; }

  // Event handlers.
  void StartLoadLevel();
  void LevelLoaded();
  void CountStarting(Meeple*) { ++_current.startingMeeples; }
  void CountSpawned(Meeple*) { ++_current.spawnedMeeples; }
  void CountArrival(bool initial) { ++(initial ? _startingArrived : _spawnedArrived); }
  void FinishSeen() { _finishSeen = true; }
  void LevelWon();
  void LevelLost();
  void AfterLevelWon() { WriteReport(); }
  void LevelRestart() { WriteReport(); }

 private:
  enum class Phase { WAIT_LEVEL, PLAN, WAIT_SETTLED, CHECK_SELECTED, WAIT_POPPED, CHECK_SENT, WAIT_ARRIVED,
                     WAIT_GATHERED, WAIT_OUTCOME, WAIT_NEXT, DONE, FAILED };

  void Frame();
  void Plan();
  bool ReadBoard(Board& board);
  bool FiguresSettled() const;
  // False when the tube cannot be tapped yet (the settings are open over it) or at all (a failure).
  bool Tap(Tube* tube);
  static bool InSettings(const SceneObject& cover);
  // A test advert in the way is closed and the start screen's PLAY pressed, as a person would.
  bool PressScreenControls();
  // After the clash the outcome's screen leads on: NEXT after a win, RESTART after a loss.
  bool PressOutcomeControl();
  void FinishLevel();
  // Writes the decided level's line once the outcome screen has led on: after the coin
  // collection stored the total (a win) or when the restart button was pressed (a loss).
  void WriteReport();
  void Fail(const std::string& why);
  // A tap on the plan's `tube` that did what it should not (`missed`): the player goes back to
  // `again` and taps once more, up to a few times, before the level fails.
  void RetryTap(int tube, const char* missed, Phase again);
  // Every tap goes through here; the player then waits until the game has latched it.
  void Press(glm::vec2 screenPoint);
  InputManager* Selection() const;
  LevelLoader* Loader() const;

  Game& _game;
  int _hook = 0;
  Options _options;
  Phase _phase = Phase::WAIT_LEVEL;
  std::string _failure;

  std::vector<Tube*> _tubes;  // the active tubes, as the tube selection lists them
  BoardReader _board;
  ::Plan _plan;
  std::size_t _step = 0;
  Board _expected;  // the board as the plan says it stands after the moves made
  int _retries = 0;
  int _replans = 0;
  double _waitUntil = 0;
  float _levelClock = 0;  // real frame time since the level was built

  LevelReport _current;
  double _levelStart = 0;
  int _startingArrived = 0;
  int _spawnedArrived = 0;
  bool _finishSeen = false;
  const char* _outcomeControl = nullptr;  // the control that leads on from the decided level
  bool _outcomePressed = false;
  std::vector<LevelReport> _reports;
  unsigned long _pressesSeen = 0;  // Input::PressCount() when the last tap was made
  bool _awaitingPress = false;
  float _awaitingFor = 0;  // real seconds the last tap has been on its way
  LevelReport _pending;
  bool _reportPending = false;
  ConnectionList _subscriptions;
};
