// Facts about the running application: its version string and whether it runs in an editor.
#pragma once
#include <string>

class Application {
 public:
  static std::string Version() { return MM_VERSION; }
  // The game has no editor; the flag exists so that editor-only paths stay explicit.
  static bool IsEditor() { return false; }
};
