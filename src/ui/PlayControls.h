// The game screen's own controls in the bar under the level: UNDO takes moves back, RESTART
// (after a second tap on its confirmation) builds the level again as the lose screen's restart
// does, and HINT has the pointing hand show the next tap of a winning plan from the board as it
// stands. The first hints are free, later ones cost a few coins from the stored total. On the
// first levels the hand shows the first taps by itself, once.
#pragma once
#include <string>
#include <vector>

#include "autoplay/BoardReader.h"
#include "platform/Color.h"
#include "platform/Handle.h"
#include "platform/scene/Component.h"

class InputManager;
class LevelLoader;
class PointingHand;
class Tube;
class UIButton;
class UIImage;
class UILabel;
class CoinCollectionArea;
class UIManager;

class PlayControls : public Component {
 public:
  static constexpr int FREE_HINTS = 3;
  // A hint's price: a level pays at least this many coins even on the tightest peaks.
  static constexpr int HINT_PRICE = 3;
  // The first levels on which the hand shows the first moves by itself, and how many.
  static constexpr int GUIDED_LEVELS = 2;
  static constexpr int GUIDED_MOVES = 2;

  Handle<UIButton> undoButton;
  Handle<UIButton> restartButton;
  Handle<UIButton> hintButton;
  Handle<UILabel> hintPrice;  // "FREE" or the price
  Handle<SceneObject> confirmPanel;
  Handle<UILabel> confirmText;
  Handle<PointingHand> hand;
  Handle<CoinCollectionArea> coinCounter;
  Handle<UIManager> uiManager;
  // A control that cannot be used now is drawn in this colour.
  Color disabledColor = {0.55f, 0.57f, 0.62f, 1.0f};

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // Control handlers.
  void BtnUndo();
  void BtnRestart();  // asks first
  void BtnConfirmRestart();
  void BtnCancelRestart();
  void BtnHint();

  // A level begins: forget the last one's colours, plan and hint; start the guide if due.
  void StartLevel();

  // The board as the player sees it, with a selected meeple counted back on its tube; colours
  // are indices stable over the level. False when the scene has no level.
  bool ReadBoard(Board& board);
  // What a hint would show now: the move, or false when the board can no longer win (or
  // something is walking).
  bool NextWinningMove(Move& move);
  bool HintShowing() const { return _showing; }
  int HintsLeftFree() const;

 private:
  InputManager* Selection() const;
  LevelLoader* Loader() const;
  std::vector<Tube*> Tubes() const;
  void ShowHint(const Move& move, bool guide);
  void EndHint(bool followed);
  void FollowHint();
  void AskRestart(const std::string& question);
  void Refresh();
  void SetButton(UIButton* button, bool enabled, Color on);
  Color _undoColor, _restartColor, _hintColor;
  bool _coloursKept = false;

  BoardReader _board;
  ::Plan _plan;
  std::size_t _planStep = 0;
  Board _planBoard;  // the board at `_planStep` of `_plan`
  bool _planValid = false;

  bool _showing = false;
  bool _guide = false;
  Move _move;
  Board _before, _after;
  int _guideMovesLeft = 0;
};
