// The desktop backend: an SDL2 window with an OpenGL ES 3.0 context, the mouse and touch as the
// pointer, window resizes as screen sizes, controller rumble as haptics, and the frame loop
// that ticks the game and draws it with the GL renderer. Also writes --screenshot frames.
#pragma once

class Game;
struct CommandLine;

class SdlBackend {
 public:
  static constexpr int DEFAULT_WIDTH = 540;
  static constexpr int DEFAULT_HEIGHT = 960;
  // Runs until the window closes, Escape is pressed, the game quits or --frames runs out.
  // Returns the process exit code.
  static int Run(Game& game, const CommandLine& cl);
  // Whether a window can be shown: false, after telling how to play or try the game instead,
  // when there is no display (a --screenshot run needs none: it draws off screen).
  static bool CanShowWindow(const CommandLine& cl);
};
