// The autoplayer's state machine: plan, tap the source, wait for the meeple at the pop point, tap
// the target, wait for it to stand in its new line, check the board, and so on; then wait for the
// level's end, report it and move on.
#include "autoplay/AutoPlayer.h"

#include "content/Game.h"
#include "core/EventsManagerExtension.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "levels/LevelLoader.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/routine/Time.h"
#include "platform/ui/UIInput.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"

namespace {
constexpr int MAX_RETRIES = 3;
constexpr int MAX_REPLANS = 20;
}  // namespace

AutoPlayer::AutoPlayer(Game& game, Options options) : _game(game), _options(options) {
  _subscriptions.Listen(EventsManager::StartLoadLevelEvent, this, &AutoPlayer::StartLoadLevel);
  _subscriptions.Listen(EventsManager::LevelLoadedEvent, this, &AutoPlayer::LevelLoaded);
  _subscriptions.Listen(EventsManager::LevelWonEvent, this, &AutoPlayer::LevelWon);
  _subscriptions.Listen(EventsManager::LevelLostEvent, this, &AutoPlayer::LevelLost);
  _subscriptions.Listen(EventsManagerExtension::RegisterStartingMeepleEvent, this, &AutoPlayer::CountStarting);
  _subscriptions.Listen(EventsManagerExtension::RegisterSpawnedMeepleEvent, this, &AutoPlayer::CountSpawned);
  _subscriptions.Listen(EventsManagerExtension::MeepleReachedDestinationEvent, this, &AutoPlayer::CountArrival);
  _subscriptions.Listen(EventsManagerExtension::FinishEvent, this, &AutoPlayer::FinishSeen);
  _subscriptions.Listen(EventsManagerExtension::AfterLevelWonEvent, this, &AutoPlayer::AfterLevelWon);
  _subscriptions.Listen(EventsManager::LevelRestartEvent, this, &AutoPlayer::LevelRestart);
  _hook = _game.GetScene().AddFrameHook([this] { Frame(); });
}

AutoPlayer::~AutoPlayer() {
  // The scene may outlive the player.
  _game.GetScene().RemoveFrameHook(_hook);
}

InputManager* AutoPlayer::Selection() const {
  SceneObject* manager = _game.Refs().gameManager;
  return manager ? manager->GetComponent<InputManager>() : nullptr;
}

LevelLoader* AutoPlayer::Loader() const {
  SceneObject* manager = _game.Refs().gameManager;
  return manager ? manager->GetComponent<LevelLoader>() : nullptr;
}

void AutoPlayer::StartLoadLevel() {
  _current = LevelReport{};
  _startingArrived = _spawnedArrived = 0;
  _finishSeen = false;
}

void AutoPlayer::LevelLoaded() {
  if (_phase == Phase::DONE || _phase == Phase::FAILED) return;
  GameManager* manager = GameManager::Singleton.Get();
  _current.level = manager ? manager->LevelIndex() : 0;
  if (LevelLoader* loader = Loader()) _current.enemies = loader->numberOfEnemies;
  _levelStart = Time::GameTime();
  _levelClock = 0;
  _board.Forget();
  _replans = 0;
  _phase = Phase::PLAN;
}

void AutoPlayer::LevelWon() {
  _current.result = "win";
  if (LevelLoader* loader = Loader()) _current.survivors = static_cast<int>(loader->PlayerMeeplesCreated().size());
}

void AutoPlayer::LevelLost() {
  _current.result = "lose";
  if (LevelLoader* loader = Loader()) _current.survivors = static_cast<int>(loader->EnemyMeeplesCreated().size());
}

void AutoPlayer::RetryTap(int tube, const char* missed, Phase again) {
  if (++_retries <= MAX_RETRIES) {
    _phase = again;
    return;
  }
  Fail("level " + std::to_string(_current.level) + ": a tap on " +
       _tubes[static_cast<std::size_t>(tube)]->gameObject->name + " " + missed);
}

void AutoPlayer::Fail(const std::string& why) {
  _failure = why;
  _phase = Phase::FAILED;
  Log::Error("Autoplay: " + why);
  _game.RequestQuit(1);
}

bool AutoPlayer::ReadBoard(Board& board) {
  LevelLoader* loader = Loader();
  return loader && _board.Read(_tubes, loader->meeplesPerColor, board);
}

void AutoPlayer::Plan() {
  InputManager* input = Selection();
  if (!input) return Fail("the scene has no tube selection");
  _tubes = input->ActiveTubesForArrows();
  Board board;
  if (!ReadBoard(board)) return Fail("level " + std::to_string(_current.level) + ": the board cannot be read");
  SolverOptions options;
  options.strategy = _options.strategy;
  options.firstTubeEarly = true;
  _plan = Solver::Solve(board, options);
  if (!_plan.solved)
    return Fail("level " + std::to_string(_current.level) + " cannot be sorted: " + _plan.reason);
  _expected = board;
  _step = 0;
  _retries = 0;
  _phase = _plan.moves.empty() ? Phase::WAIT_GATHERED : Phase::WAIT_SETTLED;
  _waitUntil = Time::GameTime() + _options.thinkSeconds;
}

bool AutoPlayer::FiguresSettled() const {
  InputManager* input = Selection();
  if (!input || input->ActiveMeeple()) return false;
  for (const Tube* tube : _tubes)
    if (tube->MeepleIsMoving()) return false;
  if (LevelLoader* loader = Loader())
    for (const Meeple* meeple : loader->PlayerMeeplesCreated())
      if (meeple && meeple->IsMeepleMoving()) return false;
  return true;
}

bool AutoPlayer::Tap(Tube* tube) {
  Camera* camera = Camera::Main();
  const BoxCollider* box = tube->GetComponent<BoxCollider>();
  if (!camera || !box) {
    Fail("tube " + tube->gameObject->name + " cannot be tapped: no camera or no hit box");
    return false;
  }
  // The middle of the tube as the player sees it.
  const glm::vec3 middle = glm::vec3(tube->gameObject->LocalToWorld() * glm::vec4(box->center, 1.0f));
  const glm::vec3 screen = camera->WorldToScreenPoint(middle);
  const glm::vec4 view = camera->PixelRect();
  if (screen.z <= 0 || screen.x < view.x || screen.y < view.y || screen.x > view.x + view.z || screen.y > view.y + view.w) {
    Fail("tube " + tube->gameObject->name + " is not on the screen");
    return false;
  }
  if (SceneObject* cover = UIInput::HitTest(_game.GetScene(), {screen.x, screen.y})) {
    // The settings are opened by the person holding the phone (the browser's tap hints leave
    // the page to them): the player waits for them to close it. Any other screen over a tube
    // is a fault of the game's.
    if (InSettings(*cover)) return false;
    Fail("tube " + tube->gameObject->name + " is covered by " + cover->name + " on the screen");
    return false;
  }
  Press({screen.x, screen.y});
  ++_current.taps;
  return true;
}

bool AutoPlayer::InSettings(const SceneObject& cover) {
  for (const SceneObject* o = &cover; o; o = o->Parent())
    if (o->name == "SettingsScreen") return true;
  return false;
}

bool AutoPlayer::PressScreenControls() {
  Scene& scene = _game.GetScene();
  for (const char* name : {"AdCloseButton", "PlayButton"}) {
    SceneObject* control = UIInput::FindControl(scene, name);
    if (!control || !UIInput::IsTappable(*control)) continue;
    if (const auto centre = UIInput::ScreenCenterOf(*control)) {
      Press(*centre);
      ++_current.taps;
      return true;
    }
  }
  return false;
}

bool AutoPlayer::PressOutcomeControl() {
  Scene& scene = _game.GetScene();
  for (const char* name : {"AdCloseButton", _outcomeControl}) {
    SceneObject* control = UIInput::FindControl(scene, name);
    if (!control || !UIInput::IsTappable(*control)) continue;
    if (const auto centre = UIInput::ScreenCenterOf(*control)) {
      Press(*centre);
      if (name == _outcomeControl) _outcomePressed = true;
      return true;
    }
  }
  return false;
}

void AutoPlayer::FinishLevel() {
  _current.gameSeconds = Time::GameTime() - _levelStart;
  // A decided level leads on through its screen, as a person plays: NEXT collects the coins and
  // builds the next level, RESTART builds the lost one again. Its line waits for that.
  if (_current.result) {
    _pending = _current;
    _reportPending = true;
    _outcomeControl = *_current.result == "win" ? "NextLevelButton" : "RestartButton";
    _outcomePressed = false;
    _phase = Phase::WAIT_NEXT;
    return;
  }
  _pending = _current;
  _reportPending = true;
  WriteReport();
  if (_phase == Phase::DONE) return;
  // A level without a clash has no outcome screen: the developer jump builds the next level.
  _phase = Phase::WAIT_LEVEL;
  EventsManager::OnLoadDevLevel(+1);
  if (_phase == Phase::WAIT_LEVEL) Fail("the next level was not built");
}

void AutoPlayer::WriteReport() {
  if (!_reportPending || _phase == Phase::DONE || _phase == Phase::FAILED) return;
  _reportPending = false;
  if (SceneObject* manager = _game.Refs().gameManager)
    if (auto* data = manager->GetComponent<PlayerDataManager>()) {
      _pending.coinsTotal = data->ReturnInt(PLAYERDATA::Coins);
      _pending.storedLevel = data->ReturnInt(PLAYERDATA::Level);
    }
  _reports.push_back(_pending);
  if (_options.report) _options.report(_pending);
  if (static_cast<int>(_reports.size()) >= _options.levels) {
    _phase = Phase::DONE;
    _game.RequestQuit(0);
  }
}

void AutoPlayer::Press(glm::vec2 screenPoint) {
  _pressesSeen = Input::PressCount();
  _awaitingPress = true;
  _awaitingFor = 0;
  if (_options.press)
    _options.press(screenPoint);
  else
    Input::QueuePress(screenPoint);
}

void AutoPlayer::Frame() {
  if (_phase == Phase::DONE || _phase == Phase::FAILED || _phase == Phase::WAIT_LEVEL) return;
  _levelClock += Time::UnscaledDeltaTime();
  // Nothing is judged until the last tap has landed (at once for a queued tap, a few frames later
  // for a real touch); a tap lost on the way is made again after a while.
  if (_awaitingPress) {
    _awaitingFor += Time::UnscaledDeltaTime();
    if (Input::PressCount() == _pressesSeen && _awaitingFor < 3.0f) return;
    _awaitingPress = false;
  }
  if (_levelClock > _options.levelTimeLimit)
    return Fail("level " + std::to_string(_current.level) + " did not finish within " +
                std::to_string(static_cast<int>(_options.levelTimeLimit)) + " seconds");
  const double now = Time::GameTime();
  InputManager* input = Selection();
  if (!input) return Fail("the scene has no tube selection");

  if ((_phase == Phase::WAIT_SETTLED || _phase == Phase::WAIT_POPPED) && now >= _waitUntil && PressScreenControls()) {
    _waitUntil = now + _options.thinkSeconds;
    return;
  }

  switch (_phase) {
    case Phase::PLAN:
      Plan();
      return;

    case Phase::WAIT_SETTLED: {
      if (now < _waitUntil || !FiguresSettled()) return;
      if (Tap(_tubes[static_cast<std::size_t>(_plan.moves[_step].from)])) _phase = Phase::CHECK_SELECTED;
      return;
    }

    case Phase::CHECK_SELECTED:
      // The tap was handled in this frame's input stage.
      if (input->ActiveMeeple()) {
        _retries = 0;
        _phase = Phase::WAIT_POPPED;
        _waitUntil = now + _options.thinkSeconds;
      } else {
        RetryTap(_plan.moves[_step].from, "selected nothing", Phase::WAIT_SETTLED);
      }
      return;

    case Phase::WAIT_POPPED: {
      Meeple* selected = input->ActiveMeeple();
      if (!selected) {
        _phase = Phase::PLAN;
        return;
      }
      // A person taps the target once the meeple waits at the pop point.
      if (selected->IsMeepleMoving()) {
        _waitUntil = now + _options.thinkSeconds;
        return;
      }
      if (now < _waitUntil) return;
      if (Tap(_tubes[static_cast<std::size_t>(_plan.moves[_step].to)])) _phase = Phase::CHECK_SENT;
      return;
    }

    case Phase::CHECK_SENT:
      if (!input->ActiveMeeple()) {
        _retries = 0;
        _phase = Phase::WAIT_ARRIVED;
      } else {
        RetryTap(_plan.moves[_step].to, "did not take the meeple", Phase::WAIT_POPPED);
      }
      return;

    case Phase::WAIT_ARRIVED: {
      if (_tubes[static_cast<std::size_t>(_plan.moves[_step].to)]->MeepleIsMoving()) return;
      Solver::Apply(_expected, _plan.moves[_step]);
      Board seen;
      if (!ReadBoard(seen)) return Fail("level " + std::to_string(_current.level) + ": the board cannot be read");
      ++_step;
      ++_current.moves;
      _waitUntil = now + _options.thinkSeconds;
      if (seen.tubes != _expected.tubes) {
        // The game did something the plan did not foresee: plan again from what stands there.
        if (++_replans > MAX_REPLANS) return Fail("level " + std::to_string(_current.level) + ": the board keeps changing");
        _phase = Phase::PLAN;
        return;
      }
      _phase = _step < _plan.moves.size() ? Phase::WAIT_SETTLED : Phase::WAIT_GATHERED;
      return;
    }

    case Phase::WAIT_GATHERED:
      if (_startingArrived < _current.startingMeeples || _spawnedArrived < _current.spawnedMeeples) return;
      // Once the clash exists, the level ends with its outcome.
      if (_finishSeen && !_current.result) {
        _phase = Phase::WAIT_OUTCOME;
        return;
      }
      FinishLevel();
      return;

    case Phase::WAIT_OUTCOME:
      if (_current.result) FinishLevel();
      return;

    case Phase::WAIT_NEXT:
      // The win screen shows a moment after the win; the next level is built when the coins
      // have been collected, and LevelLoaded moves on from here.
      if (_outcomePressed || now < _waitUntil) return;
      if (PressOutcomeControl()) _waitUntil = now + _options.thinkSeconds;
      return;

    default:
      return;
  }
}
