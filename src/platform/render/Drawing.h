// Whether anything draws the scene. A run with no screen at all (the headless game: the built-in
// player, bots, tools) says so, and what only changes how the scene looks (squash and stretch,
// badges turned to the camera, labels following their crowd) skips its frame work. Nothing that
// decides how the game plays may read it. A process reset puts it back to drawn.
#pragma once

class Drawing {
 public:
  static bool Drawn() { return _drawn; }
  // Defined beside the reset, so that whoever sets the flag links that in too.
  static void SetDrawn(bool drawn);

 private:
  static const bool _resetRegistered;
  static inline bool _drawn = true;
};
