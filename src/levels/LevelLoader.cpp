// Loading and checking the level document, and the frame of a level build.
#include "levels/LevelLoader.h"

#include "core/EventsManagerExtension.h"
#include "levels/LevelRules.h"
#include "levels/XMLLoader.h"
#include "platform/Log.h"

void LevelLoader::OnCreate() {
  XMLLoader::LoadLevelsXML("levels");
  numberOfLevels = XMLLoader::ReturnNumberOfLevels();
  _buildable.assign(static_cast<std::size_t>(numberOfLevels) + 1, true);
  _buildable[0] = false;
  if (!XMLLoader::Loaded()) {
    Log::Error("The level document cannot be used: " + XMLLoader::LoadError());
    return;
  }
  // One error line per broken level, naming every rule it breaks.
  const auto problems = CheckLevelRules(XMLLoader::document, PADS_PER_TUBE);
  for (std::size_t i = 0; i < problems.size();) {
    std::string rules = problems[i].rule;
    std::size_t j = i + 1;
    for (; j < problems.size() && problems[j].levelId == problems[i].levelId; ++j) rules += "; " + problems[j].rule;
    Log::Error("Level " + problems[i].levelId + " is broken and will be skipped: " + rules);
    int number = 0;
    if (XMLLoader::ParseDecimal(problems[i].levelId, number) && number >= 1 && number <= numberOfLevels)
      _buildable[static_cast<std::size_t>(number)] = false;
    i = j;
  }
}

bool LevelLoader::IsLevelBuildable(int levelIndex) const {
  return levelIndex >= 1 && levelIndex <= numberOfLevels && _buildable[static_cast<std::size_t>(levelIndex)];
}

bool LevelLoader::HasBuildableLevel() const {
  for (int i = 1; i <= numberOfLevels; ++i)
    if (IsLevelBuildable(i)) return true;
  return false;
}

int LevelLoader::ResolveBuildableLevel(int levelIndex, int direction) const {
  if (numberOfLevels <= 0) return levelIndex;
  int index = levelIndex;
  for (int tries = 0; tries < numberOfLevels; ++tries) {
    if (IsLevelBuildable(index)) return index;
    index += direction < 0 ? -1 : 1;
    if (index > numberOfLevels) index = 1;
    if (index < 1) index = numberOfLevels;
  }
  return levelIndex;
}

void LevelLoader::LoadLevel(int levelIndex) {
  if (!IsLevelBuildable(levelIndex)) {
    Log::Error("Level " + std::to_string(levelIndex) + " cannot be built");
    return;
  }
  activeTubes = XMLLoader::ReturnActiveTubes(levelIndex);
  emptyTubes = XMLLoader::ReturnEmptyTubes(levelIndex);
  filledTubes = XMLLoader::ReturnFilledTubes(levelIndex);
  modifiersInLevel = XMLLoader::ReturnModifiers(levelIndex);
  meeplesPerColor = XMLLoader::ReturnMeeplesPerColor(levelIndex);
  colorsInLevel = XMLLoader::ReturnColorsInLevel(levelIndex);
  numberOfEnemies = XMLLoader::ReturnEnemyNumbers(levelIndex);
  Color parsed;
  if (TryParseHtmlColor("#" + XMLLoader::ReturnEnemyColor(levelIndex), parsed)) enemyColor = parsed;
  if (TryParseHtmlColor("#" + XMLLoader::ReturnPlayerColor(levelIndex), parsed)) playerColor = parsed;
  if (TryParseHtmlColor("#" + XMLLoader::ReturnSkyColor(levelIndex), parsed)) skyColor = parsed;
  // The previous level's figures remove themselves through their own handlers.
  playerMeeplesCreated.clear();
  enemyMeeplesCreated.clear();
  GenerateLevel();
}

void LevelLoader::GenerateLevel() {
  GeneratePlayer();
  GenerateEnemy();
  SetLevelColors();
}

// The tube, meeple and enemy steps of the build come with the puzzle.
void LevelLoader::GeneratePlayer() {}
void LevelLoader::GenerateEnemy() {}
void LevelLoader::SetMeeplesColor(int, const std::vector<std::string>&, const std::vector<SceneObject*>&) {}

void LevelLoader::SetLevelColors() {
  EventsManagerExtension::OnPaintPlayerElements(playerColor);
  EventsManagerExtension::OnPaintEnemyElements(enemyColor);
  EventsManagerExtension::OnPaintSky(skyColor);
}

void LevelLoader::RegisterMeeple(Meeple* meepleSpawned) { playerMeeplesCreated.push_back(meepleSpawned); }

void LevelLoader::RegisterToEvents() {
  EventsManagerExtension::RegisterStartingMeepleEvent.Subscribe(this, &LevelLoader::RegisterMeeple);
  EventsManagerExtension::RegisterSpawnedMeepleEvent.Subscribe(this, &LevelLoader::RegisterMeeple);
}

void LevelLoader::UnregisterFromEvents() {
  EventsManagerExtension::RegisterStartingMeepleEvent.Unsubscribe(this, &LevelLoader::RegisterMeeple);
  EventsManagerExtension::RegisterSpawnedMeepleEvent.Unsubscribe(this, &LevelLoader::RegisterMeeple);
}
