// Loading and checking the level document, and the frame of a level build.
#include "levels/LevelLoader.h"

#include <algorithm>

#include "battle/BattleDeath.h"
#include "battle/EnemyMeeple.h"
#include "battle/MeepleAnimatorScript.h"
#include "core/EventsManagerExtension.h"
#include "levels/LevelRules.h"
#include "levels/XMLLoader.h"
#include "platform/InsertionSort.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "puzzle/InputManager.h"
#include "puzzle/Meeple.h"
#include "puzzle/MeepleSymbols.h"
#include "puzzle/Tube.h"
#include "services/AdsManager.h"

void LevelLoader::OnCreate() {
  XMLLoader::LoadLevelsXML("levels");
  _numberOfLevels = XMLLoader::ReturnNumberOfLevels();
  _buildable.assign(static_cast<std::size_t>(_numberOfLevels) + 1, true);
  _buildable[0] = false;
  if (!XMLLoader::Loaded()) {
    Log::Error("The level document cannot be used: " + XMLLoader::LoadError());
    return;
  }
  // One error line per broken level, naming every rule it breaks. The page reads only the
  // document built into it, the one the desktop and headless builds check at every start (and
  // the tests with every change): it leaves the rules' code and texts out of its download.
#ifndef __EMSCRIPTEN__
  const auto problems = CheckLevelRules(XMLLoader::document, PADS_PER_TUBE);
  for (std::size_t i = 0; i < problems.size();) {
    std::string rules = problems[i].rule;
    std::size_t j = i + 1;
    for (; j < problems.size() && problems[j].levelId == problems[i].levelId; ++j) rules += "; " + problems[j].rule;
    Log::Error("Level " + problems[i].levelId + " is broken and will be skipped: " + rules);
    const int number = problems[i].number;
    if (number >= 1 && number <= _numberOfLevels) _buildable[static_cast<std::size_t>(number)] = false;
    i = j;
  }
#endif
}

bool LevelLoader::IsLevelBuildable(int levelIndex) const {
  return levelIndex >= 1 && levelIndex <= _numberOfLevels && _buildable[static_cast<std::size_t>(levelIndex)];
}

bool LevelLoader::HasBuildableLevel() const {
  for (int i = 1; i <= _numberOfLevels; ++i)
    if (IsLevelBuildable(i)) return true;
  return false;
}

int LevelLoader::ResolveBuildableLevel(int levelIndex, int direction) const {
  if (_numberOfLevels <= 0) return levelIndex;
  int index = levelIndex;
  for (int tries = 0; tries < _numberOfLevels; ++tries) {
    if (IsLevelBuildable(index)) return index;
    index += direction < 0 ? -1 : 1;
    if (index > _numberOfLevels) index = 1;
    if (index < 1) index = _numberOfLevels;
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
  _playerMeeplesCreated.clear();
  _enemyMeeplesCreated.clear();
  GenerateLevel();
  RequestInterstitial();
}

// The ads service is asked once at the end of every build; it decides whether an advert is shown.
void LevelLoader::RequestInterstitial() {
  if (auto* ads = GetComponent<AdsManager>()) ads->ShowInterstitialAd();
}

void LevelLoader::GenerateLevel() {
  GeneratePlayer();
  GenerateEnemy();
  SetLevelColors();
}

void LevelLoader::GeneratePlayer() {
  // C.1: every tube of the row, in child order, back to its reset state with this level's capacity.
  std::vector<Tube*> tubes;
  if (PlayerTubeRoot)
    for (SceneObject* child : PlayerTubeRoot->Children()) {
      Tube* tube = child->GetComponent<Tube>();
      if (!tube || std::find(tubes.begin(), tubes.end(), tube) != tubes.end()) continue;
      tubes.push_back(tube);
      tube->Reset();
      tube->SetMeeplesPerColor(meeplesPerColor);
      tube->EnablePads();
    }

  // C.2: distinct positions among the first seven, in the order drawn.
  std::vector<int> chosen;
  const int playable = std::min<int>(7, static_cast<int>(tubes.size()));
  const int wanted = std::min(activeTubes, playable);
  while (static_cast<int>(chosen.size()) < wanted) {
    const int drawn = Random::Range(0, 7);
    if (drawn < playable && std::find(chosen.begin(), chosen.end(), drawn) == chosen.end()) chosen.push_back(drawn);
  }
  for (int position : chosen) tubes[static_cast<std::size_t>(position)]->Activate();

  // C.3: each active tube draws its modifier from the pool without replacement, in tube order.
  std::vector<Tube*> active;
  for (Tube* tube : tubes) {
    if (!tube->IsActive()) {
      tube->gameObject->SetActive(false);
      continue;
    }
    const int drawn = Random::Range(0, static_cast<int>(modifiersInLevel.size()));
    tube->gameObject->SetActive(true);
    if (!modifiersInLevel.empty()) {
      tube->SetModifier(modifiersInLevel[static_cast<std::size_t>(drawn)]);
      modifiersInLevel.erase(modifiersInLevel.begin() + drawn);
    } else {
      tube->SetModifier("");
    }
    active.push_back(tube);
  }

  // C.4: distinct positions among the active tubes start empty, in the order drawn.
  const int activeCount = static_cast<int>(active.size());
  const int empties = std::max(0, std::min(emptyTubes, activeCount));
  std::vector<int> emptied;
  while (static_cast<int>(emptied.size()) < empties) {
    const int drawn = Random::Range(0, activeCount);
    if (std::find(emptied.begin(), emptied.end(), drawn) == emptied.end()) emptied.push_back(drawn);
  }
  for (int position : emptied) active[static_cast<std::size_t>(position)]->SetEmpty();

  // C.5 and C.6: share the meeples over the filled tubes; the last one takes the remainder.
  std::vector<Tube*> filled;
  for (Tube* tube : active)
    if (!tube->IsEmpty()) filled.push_back(tube);
  const int total = meeplesPerColor * static_cast<int>(colorsInLevel.size());
  const int filledCount = static_cast<int>(filled.size());
  const int share = filledCount > 0 ? total / filledCount : 0;
  const int remainder = filledCount > 0 ? total % filledCount : 0;
  std::vector<SceneObject*> generated;
  for (int i = 0; i < filledCount; ++i) {
    Tube* tube = filled[static_cast<std::size_t>(i)];
    tube->GenerateMeeples(remainder != 0 && i == filledCount - 1 ? share + 1 : share);
    generated.insert(generated.end(), tube->MeeplesInTube().begin(), tube->MeeplesInTube().end());
  }

  SetMeeplesColor(meeplesPerColor, colorsInLevel, generated);
  if (auto* input = GetComponent<InputManager>()) input->SetActiveTubes(active);
}

void LevelLoader::SetMeeplesColor(int perColor, const std::vector<std::string>& colorCodes,
                                  const std::vector<SceneObject*>& meeplesGenerated) {
  std::vector<Meeple*> meeples;
  meeples.reserve(meeplesGenerated.size());
  for (SceneObject* object : meeplesGenerated) meeples.push_back(object->GetComponent<Meeple>());
  // D.2: a colour text that does not parse leaves its share uncoloured by it.
  std::vector<Color> levelColours;
  for (const std::string& code : colorCodes)
    if (Color parsed; TryParseHtmlColor("#" + code, parsed)) levelColours.push_back(parsed);
  MeepleSymbols::SetLevelColours(levelColours);
  std::vector<std::pair<float, Meeple*>> keyed(meeples.size());
  // The document rules make an arrangement easy to find; the cap only keeps a broken scene from hanging.
  constexpr int MAX_ATTEMPTS = 100000;
  for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
    // D.1: one key per meeple, in tube order; a stable sort by key gives the shuffled copy.
    for (std::size_t i = 0; i < meeples.size(); ++i) keyed[i] = {Random::Value(), meeples[i]};
    StableInsertionSort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t p = 0;
    for (const Color& colour : levelColours)
      for (int k = 0; k < perColor && p < keyed.size(); ++k, ++p)
        if (Meeple* meeple = keyed[p].second) {
          meeple->SetTeamColor(colour);
          meeple->SetColor();
        }
    // D.3: no run of perColor equal colours in tube order, across tube boundaries too.
    bool sortedRun = false;
    int run = 0;
    for (std::size_t i = 0; i < meeples.size() && !sortedRun; ++i) {
      const bool same = i > 0 && meeples[i] && meeples[i - 1] && ColorEquals(meeples[i]->TeamColor(), meeples[i - 1]->TeamColor());
      run = same ? run + 1 : 1;
      sortedRun = run >= perColor;
    }
    if (!sortedRun) return;
    Log::Warning("RECOLORING MEEPLES");
  }
  Log::Error("The meeples could not be coloured without " + std::to_string(perColor) + " equal ones in a row");
}

void LevelLoader::GenerateEnemy() {
  EventsManagerExtension::OnSendEnemyNumber(numberOfEnemies);
  const glm::vec3 spawn = _enemySpawn ? _enemySpawn->Position() : glm::vec3(0.0f);
  if (enemyMeepleTemplate)
    for (int i = 0; i < numberOfEnemies; ++i) {
      SceneObject* enemy = GetScene().Instantiate(enemyMeepleTemplate, nullptr, spawn, glm::quat(1, 0, 0, 0));
      const float a = Random::Range(-1.0f, 1.0f);
      const float b = Random::Range(-1.0f, 1.0f);
      enemy->SetPosition({spawn.x + a, spawn.y, spawn.z + b});
      if (auto* component = enemy->GetComponent<EnemyMeeple>()) _enemyMeeplesCreated.push_back(component);
    }
  for (EnemyMeeple* enemy : _enemyMeeplesCreated) {
    if (auto* box = enemy->GetComponent<BoxCollider>()) box->SetEnabled(true);
    enemy->SetColor(enemyColor);
  }
  // The clash's death effects are built now, not while it is fought; the pools keep them from
  // level to level, so only a level with more enemies than any before builds more.
  const auto count = static_cast<std::size_t>(std::max(numberOfEnemies, 0));
  if (!_enemyMeeplesCreated.empty()) {
    EnemyMeeple& enemy = *_enemyMeeplesCreated.front();
    ReserveBattleDeaths(GetScene(), ENEMY_DEATH_POOL, enemy.deathParticles, count);
    // Frames of the size the fly-off takes are shared with the charges that run beside them:
    // each figure's charge and the walk it waits on (at most FIGURE_BOUND figures), and both
    // sides' fly-offs, two per enemy for the paired kills.
    if (auto* animation = enemy.GetComponent<MeepleAnimatorScript>())
      animation->ReadyDeathRoutines(2 * count + 2 * static_cast<std::size_t>(FIGURE_BOUND));
  }
  for (Meeple* meeple : _playerMeeplesCreated)
    if (meeple) {
      ReserveBattleDeaths(GetScene(), MEEPLE_DEATH_POOL, meeple->deathParticles, count);
      break;
    }
}

void LevelLoader::SetLevelColors() {
  EventsManagerExtension::OnPaintPlayerElements(playerColor);
  EventsManagerExtension::OnPaintEnemyElements(enemyColor);
  EventsManagerExtension::OnPaintSky(skyColor);
}

void LevelLoader::RegisterMeeple(Meeple* meepleSpawned) { _playerMeeplesCreated.push_back(meepleSpawned); }

void LevelLoader::RegisterToEvents() {
  _subscriptions.Listen(EventsManagerExtension::RegisterStartingMeepleEvent, this, &LevelLoader::RegisterMeeple);
  _subscriptions.Listen(EventsManagerExtension::RegisterSpawnedMeepleEvent, this, &LevelLoader::RegisterMeeple);
}

void LevelLoader::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
