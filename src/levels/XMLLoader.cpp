// The level definitions reader. A missing level or attribute reads as 0 or empty text; the level
// rules (LevelRules.h) keep such levels from ever being built.
#include "levels/XMLLoader.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <limits>

#include "platform/ProcessState.h"
#ifdef __EMSCRIPTEN__
#include "levels/BakedLevels.h"
#else
#include "platform/resources/Resources.h"
#include "platform/resources/XmlPath.h"

pugi::xml_document XMLLoader::document;
#endif

#ifdef __EMSCRIPTEN__
// The page has one document, the one built into it, baked at build time: nothing to parse or drop.
const bool XMLLoader::_resetRegistered = false;

void XMLLoader::LoadLevelsXML(const std::string&) { _loaded = true; }

int XMLLoader::ReturnNumberOfLevels() {
  static const int count = BakedLevels::Count(BakedLevels::Table());
  return count;
}

std::string XMLLoader::ReadText(int levelIndex, const char* attribute) {
  // A level is read a dozen attributes at a time: its line is found once (the page has one thread,
  // and the table is built in, so a line found stays right).
  static int lastLevel = std::numeric_limits<int>::min();
  static std::string_view lastRow;
  if (levelIndex != lastLevel) {
    lastRow = BakedLevels::Row(BakedLevels::Table(), levelIndex);
    lastLevel = levelIndex;
  }
  return std::string(BakedLevels::Cell(BakedLevels::Table(), lastRow, attribute));
}
#else
namespace {
// Bumped whenever the document is loaded or dropped: a level node found before is stale then.
std::atomic<unsigned> documentGeneration{0};
}  // namespace

const bool XMLLoader::_resetRegistered = ProcessState::OnReset([] {
  ++documentGeneration;
  document.reset();
  _loaded = false;
  _loadError.clear();
});

void XMLLoader::LoadLevelsXML(const std::string& path) {
  ++documentGeneration;
  document.reset();
  _loaded = false;
  _loadError.clear();
  auto text = Resources::LoadText(path);
  if (!text) {
    _loadError = "the text resource \"" + path + "\" does not exist";
    return;
  }
  const pugi::xml_parse_result result = document.load_buffer(text->data(), text->size());
  if (!result) {
    _loadError = std::string("the level document is not well-formed XML (") + result.description() + " at byte " +
                 std::to_string(result.offset) + ")";
    document.reset();
    return;
  }
  _loaded = true;
}

int XMLLoader::ReturnNumberOfLevels() {
  return static_cast<int>(XmlPath::Select(document, "root/levels/level").size());
}

pugi::xml_node XMLLoader::LoadLevelParameters(int levelIndex) {
  // A level build reads a dozen attributes of one level, and a search walks every level before
  // it: the node found last is kept (per thread) until the document changes.
  struct Found {
    unsigned generation = 0;
    int levelIndex = 0;
    pugi::xml_node node;
  };
  thread_local Found last;
  const unsigned generation = documentGeneration.load();
  if (last.node && last.generation == generation && last.levelIndex == levelIndex) return last.node;
  const std::string query = "root/levels/level[@id='" + std::to_string(levelIndex) + "']";
  const pugi::xml_node node = XmlPath::SelectFirst(document, query);
  last = Found{generation, levelIndex, node};
  return node;
}

std::string XMLLoader::ReadText(int levelIndex, const char* attribute) {
  return LoadLevelParameters(levelIndex).attribute(attribute).value();
}
#endif

bool XMLLoader::ParseDecimal(const std::string& text, int& out) {
  // A 32-bit signed decimal, with white space around the digits and a leading sign allowed.
  std::size_t i = 0, n = text.size();
  while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  while (n > i && std::isspace(static_cast<unsigned char>(text[n - 1]))) --n;
  if (i == n) return false;
  std::size_t j = i;
  if (text[j] == '+' || text[j] == '-') ++j;
  if (j == n) return false;
  for (std::size_t k = j; k < n; ++k)
    if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
  // from_chars takes no '+'; a value past the int range is refused.
  int value = 0;
  const char* first = text.data() + (text[i] == '+' ? i + 1 : i);
  const auto [end, error] = std::from_chars(first, text.data() + n, value);
  if (error != std::errc() || end != text.data() + n) return false;
  out = value;
  return true;
}

std::vector<std::string> XMLLoader::SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) {
      items.push_back(text.substr(start));
      return items;
    }
    items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

int XMLLoader::ReadInt(int levelIndex, const char* attribute) {
  int value = 0;
  return ParseDecimal(ReadText(levelIndex, attribute), value) ? value : 0;
}

int XMLLoader::ReturnActiveTubes(int levelIndex) { return ReadInt(levelIndex, "places_quantity"); }
int XMLLoader::ReturnEmptyTubes(int levelIndex) { return ReadInt(levelIndex, "places_empty"); }
int XMLLoader::ReturnFilledTubes(int levelIndex) { return ReadInt(levelIndex, "places_full"); }
int XMLLoader::ReturnMeeplesPerColor(int levelIndex) { return ReadInt(levelIndex, "places_meeples"); }
int XMLLoader::ReturnEnemyNumbers(int levelIndex) { return ReadInt(levelIndex, "enemies_meeples"); }
std::vector<std::string> XMLLoader::ReturnModifiers(int levelIndex) { return SplitList(ReadText(levelIndex, "modifiers")); }
std::vector<std::string> XMLLoader::ReturnColorsInLevel(int levelIndex) {
  return SplitList(ReadText(levelIndex, "meeples_colors"));
}
std::string XMLLoader::ReturnEnemyColor(int levelIndex) { return ReadText(levelIndex, "enemies_color"); }
std::string XMLLoader::ReturnPlayerColor(int levelIndex) { return ReadText(levelIndex, "player_color"); }
std::string XMLLoader::ReturnSkyColor(int levelIndex) { return ReadText(levelIndex, "sky_color"); }
