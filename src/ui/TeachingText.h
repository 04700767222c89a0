// The few words that teach the game on the game screen: the help line until the player has made
// a few moves, and once, on the level that first offers a real choice, that tubes send different
// numbers. Neither shows during the clash; what has been learnt is stored (TeachingSeen), so it
// does not come back after a restart of the game.
#pragma once
#include "core/ConnectionList.h"
#include "platform/Handle.h"
#include "platform/scene/Component.h"

class UILabel;

class TeachingText : public Component {
 public:
  static constexpr int HELP_LINE_LEARNT = 1;
  static constexpr int YIELDS_LEARNT = 2;
  // Moves after which the help line has done its work.
  static constexpr int MOVES_TO_LEARN = 3;
  // The level whose tubes first send clearly different numbers.
  static constexpr int YIELDS_LEVEL = 2;

  Handle<UILabel> helpLine;
  Handle<UILabel> yieldsHint;

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void ClashStarted();
  void LevelLoaded() { _inClash = false; }
  static int Seen();
  static void Learn(int flag);
  bool _inClash = false;
  ConnectionList _subscriptions;
};
