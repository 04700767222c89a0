// The real game scene, built headless for tests: a memory settings store, recorded haptics and
// sound, a
// level document given as text, a seeded generator and a chosen screen size. Each test starts
// on a fresh process state (tests/support/TestMain.cpp), and a test game resets it when it goes
// (ProcessState::Reset), so the next game of the same test starts clean as well.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/Game.h"
#include "platform/Callback.h"

class LevelLoader;
class InputManager;
class Tube;
class Meeple;
class RecordingHaptics;
class RecordingAudio;
class MemorySettingsStore;

// One <level> element; colours and modifiers are written as given (comma separated).
struct LevelShape {
  int id = 1;
  int active = 3;
  int empty = 1;
  int perColor = 3;
  std::string colors = "E63946,F4A261";
  std::string modifiers = "+1,+1,+2";
  int enemies = 8;
  std::string enemyColor = "D62828";
  std::string playerColor = "2A9D8F";
  std::string skyColor = "8ECAE6";
};
std::string LevelDocument(const std::vector<LevelShape>& levels);

class TestGame {
 public:
  static constexpr float FRAME = 1.0f / 60.0f;

  // An empty document text means the shipped one. Unless `startPlaying` is off, the first level
  // is built and the start screen's PLAY pressed, so that taps reach the tubes.
  explicit TestGame(const std::string& levelsXml = {}, std::uint32_t seed = 1, int screenWidth = 1080,
                    int screenHeight = 1920, bool startPlaying = true);
  ~TestGame();
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  Game& GetGame() { return *_game; }
  Scene& GetScene() { return _game->GetScene(); }
  LevelLoader& Loader();
  InputManager& Selection();
  RecordingHaptics& Haptics() { return *_haptics; }
  RecordingAudio& Audio() { return *_audio; }
  MemorySettingsStore& Store() { return *_store; }

  void Frames(int count);
  // Runs frames until the condition holds; false if it did not within maxFrames.
  bool RunUntil(const Callback<bool()>& condition, int maxFrames = 2000);

  // The active tubes, as the tube selection lists them.
  std::vector<Tube*> ActiveTubes();
  // Every Tube under PlayerTubeRoot, in child order.
  std::vector<Tube*> AllTubes();
  // A tap at the tube's middle as seen through the main camera, handled in the next frame.
  void TapTube(Tube* tube);
  void TapWorld(const glm::vec3& point);
  // Tap, wait for the meeple at the pop point, tap, wait until it stands in the target.
  bool PlayMove(Tube* from, Tube* to);
  // Presses a screen control by name through the real input path; false if it cannot be tapped.
  bool PressControl(const std::string& name);
  // No meeple walking out or in, and none selected.
  bool Settled();

 private:
  std::unique_ptr<Game> _game;
  RecordingHaptics* _haptics = nullptr;
  RecordingAudio* _audio = nullptr;
  MemorySettingsStore* _store = nullptr;
};
