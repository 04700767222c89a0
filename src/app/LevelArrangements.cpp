// Seeded builds through the game's own restart: the enemies and meeples of the previous build
// remove themselves, the builder draws tubes, modifiers and colours, and the board is read back.
#include "app/LevelArrangements.h"

#include <algorithm>
#include <vector>

#include "content/Game.h"
#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "levels/LevelLoader.h"
#include "levels/LevelRules.h"
#include "levels/XMLLoader.h"
#include "platform/Color.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/resources/XmlPath.h"
#include "platform/store/MemorySettingsStore.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/Tube.h"

LevelArrangements::LevelArrangements() {
  Log::SetSink([](const LogLine&) {});
  SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
  SceneOptions options;
  options.showAds = false;
  _game = std::make_unique<Game>(options);
  _ok = _game->Ok() && _game->Refs().gameManager && GameManager::Singleton;
  // The builder draws the enemies' places after the tubes, modifiers and colours, so a crowd
  // changes nothing on the board; without it a build is many times quicker.
  for (pugi::xml_node level : XmlPath::Select(XMLLoader::document, "root/levels/level"))
    level.attribute("enemies_meeples").set_value("0");
  if (!_game->Ok())
    _error = _game->Error();
  else if (!_ok)
    _error = "the game scene has no game manager";
}

LevelArrangements::~LevelArrangements() {
  _game.reset();
  SettingsStore::SetCurrent(nullptr);
  Log::SetSink({});
}

Board LevelArrangements::Build(int levelIndex, std::uint32_t seed) {
  Board board;
  if (!_ok) return board;
  Random::Seed(seed);
  GameManager::Singleton->SetLevelIndex(levelIndex);
  EventsManager::OnLevelRestart();

  SceneObject* manager = _game->Refs().gameManager;
  const auto* loader = manager->GetComponent<LevelLoader>();
  const auto* input = manager->GetComponent<InputManager>();
  board.capacity = loader->meeplesPerColor;
  std::vector<Color> palette;
  for (const Tube* tube : input->ActiveTubesForArrows()) {
    std::vector<int> colours;
    for (const SceneObject* object : tube->MeeplesInTube()) {
      const Meeple* meeple = object->GetComponent<Meeple>();
      const Color colour = meeple ? meeple->TeamColor() : Color();
      auto known = std::find_if(palette.begin(), palette.end(), [&](const Color& c) { return ColorEquals(c, colour); });
      if (known == palette.end()) known = palette.insert(palette.end(), colour);
      colours.push_back(static_cast<int>(known - palette.begin()));
    }
    int extra = 0;
    if (!ParseModifier(tube->modifier, extra)) extra = 0;
    board.tubes.push_back(std::move(colours));
    board.extraMeeples.push_back(extra);
  }
  // The previous build's figures are freed here rather than piling up until a frame runs.
  _game->GetScene().FlushDestroyed();
  return board;
}
