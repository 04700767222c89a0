// The test game's set-up and the tap helpers.
#include "support/TestGame.h"

#include "levels/LevelLoader.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/services/Ads.h"
#include "platform/services/Audio.h"
#include "platform/services/Haptics.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UIInput.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"

// Builds level documents and runs a whole game on recording devices and an in-memory store. The
// constructor installs these before it creates the game, and tests then act through queued taps,
// each followed by a frame that lets the game handle it. Waiting is done by stepping frames until
// a condition holds or a limit is reached, so a stuck game ends in a false result, not a hang.
std::string LevelDocument(const std::vector<LevelShape>& levels) {
  std::string text = "<?xml version=\"1.0\"?>\n<root><levels>\n";
  for (const auto& l : levels) {
    // The full places are derived: 3 active with 1 empty gives 2. Text fields go in unescaped, so
    // they must not contain quotes or other XML markup characters.
    text += "<level id=\"" + std::to_string(l.id) + "\" places_quantity=\"" + std::to_string(l.active) +
            "\" places_empty=\"" + std::to_string(l.empty) + "\" places_full=\"" +
            std::to_string(l.active - l.empty) + "\" places_meeples=\"" + std::to_string(l.perColor) +
            "\" meeples_colors=\"" + l.colors + "\" modifiers=\"" + l.modifiers + "\" enemies_meeples=\"" +
            std::to_string(l.enemies) + "\" enemies_color=\"" + l.enemyColor + "\" player_color=\"" + l.playerColor +
            "\" sky_color=\"" + l.skyColor + "\"/>\n";
  }
  return text + "</levels></root>\n";
}

TestGame::TestGame(const std::string& levelsXml, std::uint32_t seed, int screenWidth, int screenHeight,
                   bool startPlaying) {
  if (!levelsXml.empty()) Resources::Override("levels", levelsXml);
  auto store = std::make_unique<MemorySettingsStore>();
  _store = store.get();
  SettingsStore::SetCurrent(std::move(store));
  auto haptics = std::make_unique<RecordingHaptics>();
  _haptics = haptics.get();
  HapticsDevice::SetCurrent(std::move(haptics));
  auto audio = std::make_unique<RecordingAudio>();
  _audio = audio.get();
  AudioDevice::SetCurrent(std::move(audio));
  Screen::SetSize(screenWidth, screenHeight);
  Input::Reset();
  // Seeding comes before the game is built, so random draws made during its set-up repeat as well.
  Random::Seed(seed);
  _game = std::make_unique<Game>(SceneOptions{});
  // Without startPlaying the caller gets the game before its first frame, still to be taken past
  // the start screen.
  if (!startPlaying) return;
  Frames(1);
  PressControl("PlayButton");
}

// Returns false, with no frame run, if the control is missing, cannot be tapped or has no screen
// centre.
bool TestGame::PressControl(const std::string& name) {
  SceneObject* control = UIInput::FindControl(GetScene(), name);
  if (!control || !UIInput::IsTappable(*control)) return false;
  const auto centre = UIInput::ScreenCenterOf(*control);
  if (!centre) return false;
  Input::QueuePress(*centre);
  Frames(1);
  return true;
}

TestGame::~TestGame() {
  // The game is destroyed first, while the store and devices it was built with are still
  // installed.
  _game.reset();
  ProcessState::Reset();
}

LevelLoader& TestGame::Loader() { return *_game->Refs().gameManager->GetComponent<LevelLoader>(); }
InputManager& TestGame::Selection() { return *_game->Refs().gameManager->GetComponent<InputManager>(); }

void TestGame::Frames(int count) {
  for (int i = 0; i < count; ++i) _game->Frame(FRAME);
}

bool TestGame::RunUntil(const Callback<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    _game->Frame(FRAME);
  }
  // Conditions are tested before each frame, so one that already holds costs none; this last test
  // covers the final frame.
  return condition();
}

std::vector<Tube*> TestGame::ActiveTubes() { return Selection().ActiveTubesForArrows(); }

std::vector<Tube*> TestGame::AllTubes() {
  std::vector<Tube*> tubes;
  for (SceneObject* child : _game->Refs().playerTubeRoot->Children())
    if (Tube* tube = child->GetComponent<Tube>()) tubes.push_back(tube);
  return tubes;
}

void TestGame::TapWorld(const glm::vec3& point) {
  const glm::vec3 screen = Camera::Main()->WorldToScreenPoint(point);
  Input::QueuePress({screen.x, screen.y});
  _game->Frame(FRAME);
}

void TestGame::TapTube(Tube* tube) {
  const BoxCollider* box = tube->GetComponent<BoxCollider>();
  // The collider's centre is in the tube's own space; w = 1 makes the matrix apply the tube's
  // position too.
  TapWorld(glm::vec3(tube->gameObject->LocalToWorld() * glm::vec4(box->center, 1.0f)));
}

// At rest means nothing is selected, no active tube is waiting for a meeple and no player meeple
// is walking.
bool TestGame::Settled() {
  if (Selection().ActiveMeeple()) return false;
  for (Tube* tube : ActiveTubes())
    if (tube->MeepleIsMoving()) return false;
  for (Meeple* meeple : Loader().PlayerMeeplesCreated())
    if (meeple->IsMeepleMoving()) return false;
  return true;
}

bool TestGame::PlayMove(Tube* from, Tube* to) {
  if (!RunUntil([&] { return Settled(); })) return false;
  TapTube(from);
  Meeple* selected = Selection().ActiveMeeple();
  if (!selected) return false;
  // The selected meeple must finish walking out before the second tap.
  if (!RunUntil([&] { return !selected->IsMeepleMoving(); })) return false;
  TapTube(to);
  // A meeple still selected means the target did not take it. It stays selected, so a following
  // PlayMove would wait in vain for Settled until the selection is cleared.
  if (Selection().ActiveMeeple()) return false;
  return RunUntil([&] { return !to->MeepleIsMoving(); });
}
