// Level rules: attributes present and parsing, counts in range, enough well-formed modifiers,
// tube shares that fit, and colours that can be arranged without a sorted run.
#include "levels/LevelRules.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "levels/XMLLoader.h"
#include "platform/Color.h"

namespace {
const char* const ATTRIBUTES[] = {"id",           "places_quantity", "places_empty",    "places_full",
                                  "places_meeples", "meeples_colors", "modifiers",       "enemies_meeples",
                                  "enemies_color", "player_color",   "sky_color"};
const char* const INTEGER_ATTRIBUTES[] = {"places_quantity", "places_empty", "places_full", "places_meeples",
                                          "enemies_meeples"};

bool IsCanonicalId(const std::string& id) {
  if (id.empty() || id.size() > 9) return false;
  if (!std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  return id[0] != '0';
}

void CheckLevel(const pugi::xml_node& level, const std::string& id, int maxCapacity, std::vector<LevelProblem>& out) {
  auto problem = [&](std::string rule) { out.push_back({id, std::move(rule)}); };
  bool complete = true;
  for (const char* name : ATTRIBUTES)
    if (!level.attribute(name)) {
      problem(std::string("the attribute ") + name + " is missing");
      complete = false;
    }
  if (!complete) return;
  int v[5] = {};
  for (int i = 0; i < 5; ++i)
    if (!XMLLoader::ParseDecimal(level.attribute(INTEGER_ATTRIBUTES[i]).value(), v[i])) {
      problem(std::string("the attribute ") + INTEGER_ATTRIBUTES[i] + " is not a whole number (\"" +
              level.attribute(INTEGER_ATTRIBUTES[i]).value() + "\")");
      complete = false;
    }
  if (!complete) return;
  const int active = v[0], empty = v[1], perColor = v[3], enemies = v[4];
  const auto colours = XMLLoader::SplitList(level.attribute("meeples_colors").value());
  const auto modifiers = XMLLoader::SplitList(level.attribute("modifiers").value());

  if (active < 1 || active > 7) problem("places_quantity must be from 1 to 7, not " + std::to_string(active));
  if (empty < 0 || empty >= active)
    problem("places_empty must be at least 0 and below places_quantity (" + std::to_string(empty) + " of " +
            std::to_string(active) + ")");
  if (static_cast<int>(modifiers.size()) < active)
    problem("modifiers has " + std::to_string(modifiers.size()) + " items, fewer than places_quantity (" +
            std::to_string(active) + ")");
  for (const auto& m : modifiers) {
    int extra = 0;
    if (!ParseModifier(m, extra)) problem("the modifier \"" + m + "\" is not an operation character followed by a whole number");
  }
  if (perColor < 2) problem("places_meeples must be at least 2, not " + std::to_string(perColor));
  if (perColor > maxCapacity)
    problem("places_meeples is " + std::to_string(perColor) + ", more than the " + std::to_string(maxCapacity) +
            " pads of a tube");
  if (enemies < 0) problem("enemies_meeples must be at least 0, not " + std::to_string(enemies));
  const int filled = active - empty;
  if (filled >= 1 && perColor >= 1) {
    const long long total = static_cast<long long>(perColor) * static_cast<long long>(colours.size());
    if (total % filled > 1)
      problem("the " + std::to_string(total) + " meeples do not share out over " + std::to_string(filled) +
              " filled tubes (the remainder must be 0 or 1)");
    if (static_cast<int>(colours.size()) > filled)
      problem(std::to_string(colours.size()) + " colours are more than the " + std::to_string(filled) + " filled tubes");
  }
  if (perColor >= 2) {
    std::set<std::string> distinct(colours.begin(), colours.end());
    if (distinct.size() < 2)
      problem("meeples_colors needs at least two different colours");
    else if (!ColoursCanBeArranged(colours, perColor))
      problem("the colours cannot be arranged without " + std::to_string(perColor) + " equal meeples in a row");
  }
}
}  // namespace

bool ParseModifier(const std::string& modifier, int& extraMeeples) {
  if (modifier.size() < 2) return false;
  int n = 0;
  if (!XMLLoader::ParseDecimal(modifier.substr(1), n)) return false;
  extraMeeples = modifier[0] == '+' ? n : n - 1;
  return true;
}

bool ColoursCanBeArranged(const std::vector<std::string>& colours, int perColor) {
  // Meeples of the same parsed colour are alike; texts that do not parse leave theirs uncoloured.
  std::map<std::tuple<float, float, float, float>, long long> counts;
  for (const auto& text : colours) {
    Color c;
    if (!TryParseHtmlColor("#" + text, c)) c = Color();
    counts[{c.r, c.g, c.b, c.a}] += perColor;
  }
  long long total = 0, largest = 0;
  for (const auto& [colour, n] : counts) {
    total += n;
    largest = std::max(largest, n);
  }
  // The largest colour must be broken into runs shorter than perColor by the others.
  return largest <= static_cast<long long>(perColor - 1) * (total - largest + 1);
}

std::vector<LevelProblem> CheckLevelRules(const pugi::xml_document& document, int maxCapacity) {
  std::vector<LevelProblem> problems;
  const auto nodes = document.select_nodes("root/levels/level");
  const int count = static_cast<int>(nodes.size());
  std::map<int, pugi::xml_node> firstById;
  for (const auto& x : nodes) {
    const pugi::xml_node level = x.node();
    const std::string id = level.attribute("id").value();
    if (!IsCanonicalId(id)) {
      problems.push_back({id.empty() ? "(no id)" : id, "the id must be a whole number from 1 with no sign, spaces or leading zeros"});
      continue;
    }
    const int number = std::stoi(id);
    if (number > count) {
      problems.push_back({id, "the id is above the number of levels (" + std::to_string(count) + ")"});
      continue;
    }
    firstById.emplace(number, level);
  }
  for (int number = 1; number <= count; ++number) {
    auto it = firstById.find(number);
    if (it == firstById.end()) {
      problems.push_back({std::to_string(number), "no level element has this id"});
      continue;
    }
    CheckLevel(it->second, std::to_string(number), maxCapacity, problems);
  }
  return problems;
}
