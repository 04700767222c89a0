// The game screen's controls: undo through the tube selection, restart through the screens'
// restart, hints from the solver with a plan kept while the player follows it, and the guide
// of the first levels.
#include "ui/PlayControls.h"

#include <algorithm>

#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "levels/LevelLoader.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"
#include "ui/CoinCollectionArea.h"
#include "ui/PointingHand.h"
#include "ui/UIManager.h"

namespace {
bool SameBoard(const Board& a, const Board& b) {
  if (a.tubes != b.tubes) return false;
  auto raised = [](const Board& x, std::size_t t) { return t < x.raised.size() && x.raised[t]; };
  for (std::size_t t = 0; t < a.tubes.size(); ++t)
    if (raised(a, t) != raised(b, t)) return false;
  return true;
}

PlayerDataManager* Data() {
  GameManager* manager = GameManager::Singleton.Get();
  return manager ? manager->GetComponent<PlayerDataManager>() : nullptr;
}

int FreeHints(PlayerDataManager* data) {
  return data ? std::max(0, PlayControls::FREE_HINTS - data->ReturnInt(PLAYERDATA::HintsUsed)) : 0;
}
}  // namespace

// The game screen shows when PLAY starts a level and hides when the level ends or is rebuilt,
// so each showing is a fresh level for the controls.
void PlayControls::OnEnable() { StartLevel(); }

void PlayControls::OnDisable() {
  if (PointingHand* h = hand.Get()) h->Hide();
  _showing = false;
  _guideMovesLeft = 0;
}

InputManager* PlayControls::Selection() const {
  GameManager* manager = GameManager::Singleton.Get();
  return manager ? manager->GetComponent<InputManager>() : nullptr;
}

LevelLoader* PlayControls::Loader() const {
  GameManager* manager = GameManager::Singleton.Get();
  return manager ? manager->GetComponent<LevelLoader>() : nullptr;
}

std::vector<Tube*> PlayControls::Tubes() const {
  InputManager* input = Selection();
  return input ? input->ActiveTubesForArrows() : std::vector<Tube*>{};
}

void PlayControls::StartLevel() {
  _board.Forget();
  _planValid = false;
  _showing = false;
  _guideMovesLeft = 0;
  if (PointingHand* h = hand.Get()) h->Hide();
  if (SceneObject* panel = confirmPanel.Get()) panel->SetActive(false);
  GameManager* manager = GameManager::Singleton.Get();
  PlayerDataManager* data = Data();
  if (!manager || !data) return;
  const int level = manager->LevelIndex();
  _guideMovesLeft = level <= GUIDED_LEVELS && data->ReturnInt(PLAYERDATA::GuideSeen) < level ? GUIDED_MOVES : 0;
}

int PlayControls::HintsLeftFree() const { return FreeHints(Data()); }

bool PlayControls::ReadBoard(Board& board) {
  LevelLoader* loader = Loader();
  InputManager* input = Selection();
  if (!loader || !input) return false;
  return _board.Read(Tubes(), loader->meeplesPerColor, board, input->ActiveMeeple(), input->SelectedFrom()) &&
         !board.tubes.empty();
}

bool PlayControls::NextWinningMove(Move& move) {
  InputManager* input = Selection();
  LevelLoader* loader = Loader();
  Board board;
  if (!input || !loader || input->AnyMeepleMoving() || !ReadBoard(board)) return false;
  // The player followed the last plan so far: its next move still wins, no search needed.
  if (_planValid && _planStep < _plan.moves.size() && SameBoard(board, _planBoard)) {
    move = _plan.moves[_planStep];
    return true;
  }
  _planValid = false;
  std::vector<int> risen;
  for (std::size_t t = 0; t < board.raised.size(); ++t)
    if (board.raised[t]) risen.push_back(static_cast<int>(t));
  const int gathered = Solver::MeeplesGathered(board, risen);
  SolverOptions options;
  options.strategy = Strategy::BEST;
  // The first tube sorted early, so a hint shows the crowd growing soon; two tries for it keep
  // the search within a frame on the largest levels (mm_bench --benchmark_filter=HintPlan).
  options.firstTubeEarly = true;
  options.firstTubeCandidates = 2;
  const ::Plan plan = Solver::Solve(board, options);
  if (!plan.solved || plan.moves.empty() || gathered + plan.meeplesGathered < loader->numberOfEnemies) return false;
  _plan = plan;
  _planStep = 0;
  _planBoard = board;
  _planValid = true;
  move = _plan.moves[0];
  return true;
}

void PlayControls::ShowHint(const Move& move, bool guide) {
  Board board;
  if (!ReadBoard(board)) return;
  _showing = true;
  _guide = guide;
  _move = move;
  _before = board;
  _after = board;
  Solver::Apply(_after, move);
  FollowHint();
}

void PlayControls::EndHint(bool followed) {
  _showing = false;
  if (PointingHand* h = hand.Get()) h->Hide();
  if (followed && _planValid) {
    ++_planStep;
    _planBoard = _after;
  }
  if (_guide) {
    _guideMovesLeft = followed ? _guideMovesLeft - 1 : 0;
    if (_guideMovesLeft <= 0) {
      // Seen: the guide does not come back on this level, nor after the game is started again.
      if (GameManager* manager = GameManager::Singleton.Get())
        EventsManager::OnStorePrefsInt(PLAYERDATA::GuideSeen, manager->LevelIndex());
    }
  }
}

// Where the hand goes as the player taps: the source tube, then, once its meeple is out, the
// target; it goes away when the move is made, or when the player does something else.
void PlayControls::FollowHint() {
  InputManager* input = Selection();
  PointingHand* pointer = hand.Get();
  const std::vector<Tube*> tubes = Tubes();
  if (!input || !pointer || _move.from >= static_cast<int>(tubes.size()) || _move.to >= static_cast<int>(tubes.size()))
    return EndHint(false);
  Tube* from = tubes[static_cast<std::size_t>(_move.from)];
  Tube* to = tubes[static_cast<std::size_t>(_move.to)];
  if (input->ActiveMeeple()) {
    if (input->SelectedFrom() != from) return EndHint(false);
    return pointer->PointAt(to);
  }
  Board board;
  if (!ReadBoard(board)) return EndHint(false);
  if (SameBoard(board, _after)) return EndHint(true);
  if (SameBoard(board, _before)) return pointer->PointAt(from);
  // A meeple on its way into a tube is in none: wait for it to stand.
  if (input->AnyMeepleMoving()) return pointer->Hide();
  EndHint(false);
}

void PlayControls::OnFrame() {
  if (_showing) {
    FollowHint();
  } else if (_guideMovesLeft > 0) {
    InputManager* input = Selection();
    Move move;
    if (input && !input->ActiveMeeple() && !input->AnyMeepleMoving()) {
      if (NextWinningMove(move))
        ShowHint(move, true);
      else
        _guideMovesLeft = 0;
    }
  }
  Refresh();
}

void PlayControls::SetButton(UIButton* button, bool enabled, Color on) {
  if (!button) return;
  button->interactable = enabled;
  if (auto* image = button->GetComponent<UIImage>()) image->color = enabled ? on : disabledColor;
}

void PlayControls::Refresh() {
  InputManager* input = Selection();
  if (!_coloursKept) {
    auto colour = [](const Handle<UIButton>& b) {
      const UIImage* image = b ? b->GetComponent<UIImage>() : nullptr;
      return image ? image->color : Color::White();
    };
    _undoColor = colour(undoButton);
    _restartColor = colour(restartButton);
    _hintColor = colour(hintButton);
    _coloursKept = true;
  }
  // Once every meeple has left its tube the clash is on its way: nothing to undo, hint or restart.
  bool puzzleOver = input && !input->ActiveMeeple();
  if (input)
    for (const Tube* tube : input->ActiveTubesForArrows())
      if (!tube->IsRaised() && !tube->MeeplesInTube().empty()) puzzleOver = false;
  const bool moving = !input || input->AnyMeepleMoving() || puzzleOver;
  SetButton(undoButton.Get(), input && input->CanUndo(), _undoColor);
  SetButton(restartButton.Get(), !moving, _restartColor);
  PlayerDataManager* data = Data();  // looked up once a frame
  const int free = FreeHints(data);
  const bool affordable = free > 0 || (data && data->ReturnInt(PLAYERDATA::Coins) >= HINT_PRICE);
  SetButton(hintButton.Get(), !moving && !_showing && affordable, _hintColor);
  if (UILabel* price = hintPrice.Get())
    price->text = free > 0 ? "FREE x" + std::to_string(free) : std::to_string(HINT_PRICE) + " COINS";
}

void PlayControls::BtnUndo() {
  InputManager* input = Selection();
  if (!input || !input->Undo()) return;
  if (_showing) EndHint(false);
}

void PlayControls::AskRestart(const std::string& question) {
  if (UILabel* text = confirmText.Get()) text->text = question;
  if (SceneObject* panel = confirmPanel.Get()) panel->SetActive(true);
}

void PlayControls::BtnRestart() {
  const UIButton* button = restartButton.Get();
  if (button && !button->interactable) return;
  InputManager* input = Selection();
  if (!input || input->AnyMeepleMoving()) return;
  AskRestart("Start this level again?");
}

void PlayControls::BtnConfirmRestart() {
  if (SceneObject* panel = confirmPanel.Get()) panel->SetActive(false);
  InputManager* input = Selection();
  // A meeple walking into a tube would leave that tube busy in the rebuilt level.
  if (!input || input->AnyMeepleMoving()) return;
  if (_showing) EndHint(false);
  if (UIManager* ui = uiManager.Get()) ui->BtnRestartlevel();
}

void PlayControls::BtnCancelRestart() {
  if (SceneObject* panel = confirmPanel.Get()) panel->SetActive(false);
}

void PlayControls::BtnHint() {
  const UIButton* button = hintButton.Get();
  if (_showing || (button && !button->interactable)) return;
  PlayerDataManager* data = Data();
  if (!data) return;
  const int free = HintsLeftFree();
  const int coins = data->ReturnInt(PLAYERDATA::Coins);
  if (free <= 0 && coins < HINT_PRICE) return;
  InputManager* input = Selection();
  if (!input || input->AnyMeepleMoving()) return;
  Move move;
  if (!NextWinningMove(move)) {
    // Nothing is charged for news that the level is lost.
    AskRestart("This board cannot win any more.\nStart again?");
    return;
  }
  EventsManager::OnStorePrefsInt(PLAYERDATA::HintsUsed, data->ReturnInt(PLAYERDATA::HintsUsed) + 1);
  if (free <= 0) {
    EventsManager::OnStorePrefsInt(PLAYERDATA::Coins, coins - HINT_PRICE);
    if (CoinCollectionArea* counter = coinCounter.Get()) counter->SetCoinAmount();
  }
  ShowHint(move, false);
}
