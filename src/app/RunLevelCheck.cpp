// The level checker: every level of the document against the rules, one row per level.
#include <cstdio>

#include "app/Run.h"
#include "levels/LevelLoader.h"
#include "levels/LevelRules.h"
#include "levels/XMLLoader.h"

int RunLevelCheck(const CommandLine& cl) {
  XMLLoader::LoadLevelsXML("levels");
  if (!XMLLoader::Loaded()) {
    std::fprintf(stderr, "meeple-muster: %s\n", XMLLoader::LoadError().c_str());
    return 1;
  }
  const auto problems = CheckLevelRules(XMLLoader::document, LevelLoader::PADS_PER_TUBE);
  const int n = XMLLoader::ReturnNumberOfLevels();
  std::printf("%d levels\n", n);
  for (const auto& p : problems) std::printf("level %s: %s\n", p.levelId.c_str(), p.rule.c_str());
  return problems.empty() ? 0 : 1;
}
