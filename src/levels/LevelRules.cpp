// Level rules: attributes present and parsing, counts in range, enough well-formed modifiers,
// tube shares that fit, and colours that can be arranged without a sorted run.
#include "levels/LevelRules.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "levels/XMLLoader.h"
#include "platform/Color.h"
#include "platform/InsertionSort.h"
#include "platform/resources/XmlPath.h"

namespace {
// CheckLevel looks for these first and stops at a level that lacks one, because its later rules
// read their values.
const char* const ATTRIBUTES[] = {"id",           "places_quantity", "places_empty",    "places_full",
                                  "places_meeples", "meeples_colors", "modifiers",       "enemies_meeples",
                                  "enemies_color", "player_color",   "sky_color"};
// CheckLevel parses these into v by position and reads v[0], v[1], v[3] and v[4], so a change of
// order here has to be made there too.
const char* const INTEGER_ATTRIBUTES[] = {"places_quantity", "places_empty", "places_full", "places_meeples",
                                          "enemies_meeples"};

// Accepts the texts std::to_string gives for 1 to 999999999. BakedLevels::Row compares ids as
// text, so "07" would never be found as level 7. Nine digits keep the value inside a 32-bit int,
// and refusing a leading zero also refuses "0".
bool IsCanonicalId(const std::string& id) {
  if (id.empty() || id.size() > 9) return false;
  if (!std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  return id[0] != '0';
}

bool ParsesAsColour(const std::string& text) {
  Color c;
  return TryParseHtmlColor("#" + text, c);
}

// Bytes of the UTF-8 sequence that starts the text, 0 when it does not start with a whole one.
std::size_t FirstCodePointLength(const std::string& text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes. A continuation
  // byte such as 0x97 in first place fits no pattern and gives 0.
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) >> 6) != 0x2) return 0;
  return length;
}

// Adds a problem for each breach, all back to back under one id, which LevelLoader::OnCreate needs
// to join them into one log line. Past the two early returns every rule gets its turn, so each
// must cope with values an earlier one has already reported.
void CheckLevel(const pugi::xml_node& level, const std::string& id, int number, int maxCapacity,
                std::vector<LevelProblem>& out) {
  auto problem = [&](std::string rule) { out.push_back({id, std::move(rule), number}); };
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
  // Staying below places_quantity leaves at least one tube to receive the meeples.
  if (empty < 0 || empty >= active)
    problem("places_empty must be at least 0 and below places_quantity (" + std::to_string(empty) + " of " +
            std::to_string(active) + ")");
  // GeneratePlayer takes one modifier per active tube without putting it back, so a shorter list
  // would leave some tubes with an empty modifier.
  if (static_cast<int>(modifiers.size()) < active)
    problem("modifiers has " + std::to_string(modifiers.size()) + " items, fewer than places_quantity (" +
            std::to_string(active) + ")");
  std::vector<int> extras;
  for (const auto& m : modifiers) {
    int extra = 0;
    if (ParseModifier(m, extra))
      extras.push_back(extra);
    else
      problem("the modifier \"" + m + "\" is not an operation character followed by a whole number from 0 to " +
              std::to_string(FIGURE_BOUND));
  }
  for (const auto& c : colours)
    if (!ParsesAsColour(c))
      problem("meeples_colors has \"" + c + "\", which is not a colour (3, 4, 6 or 8 hexadecimal digits)");
  for (const char* name : {"player_color", "enemies_color", "sky_color"})
    if (!ParsesAsColour(level.attribute(name).value()))
      problem(std::string(name) + " \"" + level.attribute(name).value() +
              "\" is not a colour (3, 4, 6 or 8 hexadecimal digits)");
  if (perColor < 2) problem("places_meeples must be at least 2, not " + std::to_string(perColor));
  if (perColor > maxCapacity)
    problem("places_meeples is " + std::to_string(perColor) + ", more than the " + std::to_string(maxCapacity) +
            " pads of a tube");
  if (enemies < 0) problem("enemies_meeples must be at least 0, not " + std::to_string(enemies));
  // An out-of-range count has its own message above, so the clash bound is worked out only from
  // usable numbers.
  if (active >= 1 && perColor >= 1 && enemies >= 0) {
    const long long most = MostGathered(extras, active, static_cast<int>(colours.size()), perColor);
    if (most + enemies > FIGURE_BOUND)
      problem("up to " + std::to_string(most) + " meeples and " + std::to_string(enemies) +
              " enemies meet in the clash, more than the " + std::to_string(FIGURE_BOUND) +
              " figures the game shows smoothly");
  }
  // A colour brings perColor meeples and a tube holds perColor, so as many colours as tubes fill
  // every pad: 5 colours of 4 are 20 meeples on 5 tubes of 4.
  if (active >= 1 && empty == 0 && static_cast<int>(colours.size()) == active)
    problem("the board is full (" + std::to_string(colours.size()) + " colours of " + std::to_string(perColor) +
            " fill all " + std::to_string(active) + " tubes), so no meeple can move");
  const int filled = active - empty;
  if (filled >= 1 && perColor >= 1) {
    const long long total = static_cast<long long>(perColor) * static_cast<long long>(colours.size());
    // GeneratePlayer gives at most one extra meeple, to the last filled tube. 10 meeples over 3
    // tubes become 3, 3 and 4, but 14 over 4 would become 3, 3, 3 and 4, one short.
    if (total % filled > 1)
      problem("the " + std::to_string(total) + " meeples do not share out over " + std::to_string(filled) +
              " filled tubes (the remainder must be 0 or 1)");
    // With no more colours than filled tubes, a tube's share cannot exceed perColor, its capacity.
    if (static_cast<int>(colours.size()) > filled)
      problem(std::to_string(colours.size()) + " colours are more than the " + std::to_string(filled) + " filled tubes");
  }
  if (perColor >= 2) {
    // This compares texts only. Two spellings of one colour pass here and are merged in
    // ColoursCanBeArranged, which then refuses them.
    std::set<std::string> distinct(colours.begin(), colours.end());
    if (distinct.size() < 2)
      problem("meeples_colors needs at least two different colours");
    else if (!ColoursCanBeArranged(colours, perColor))
      problem("the colours cannot be arranged without " + std::to_string(perColor) + " equal meeples in a row");
  }
}
}  // namespace

// Any first character, even a multi-byte one, counts as the operation. "+3" gives 3 extra per
// meeple; with another operation the number is a factor that includes the meeple itself, so "x3"
// gives 2 and "x0" gives -1. On failure extraMeeples is left as it was.
bool ParseModifier(const std::string& modifier, int& extraMeeples) {
  const std::size_t operation = FirstCodePointLength(modifier);
  if (operation == 0 || modifier.size() <= operation) return false;
  int n = 0;
  if (!XMLLoader::ParseDecimal(modifier.substr(operation), n) || n < 0 || n > FIGURE_BOUND) return false;
  extraMeeples = modifier[0] == '+' ? n : n - 1;
  return true;
}

// Upper bound on the figures gathered: each colour can fill one tube, and the largest modifiers
// are assumed to fall on those tubes. Extras {3, 0, 2, -1} with 3 active tubes, 2 colours and
// capacity 4 give 4 * 4 + 4 * 3 = 28. The list is taken by value, so clamping and sorting leave
// the caller's order alone.
long long MostGathered(std::vector<int> extraMeeples, int active, int colours, int capacity) {
  for (int& e : extraMeeples) e = std::max(0, e);
  StableInsertionSort(extraMeeples.begin(), extraMeeples.end(), std::greater<int>());
  const std::size_t drawn = std::min<std::size_t>(extraMeeples.size(), static_cast<std::size_t>(std::max(active, 0)));
  const std::size_t sorted = std::min<std::size_t>(drawn, static_cast<std::size_t>(std::max(colours, 0)));
  long long most = 0;
  for (std::size_t i = 0; i < sorted; ++i) most += static_cast<long long>(capacity) * (1 + static_cast<long long>(extraMeeples[i]));
  return most;
}

bool ColoursCanBeArranged(const std::vector<std::string>& colours, int perColor) {
  // Meeples of the same parsed colour are alike; texts that do not parse leave theirs uncoloured.
  std::map<std::tuple<float, float, float, float>, long long> counts;
  for (const auto& text : colours) {
    Color c;
    // Resetting to the default gives all unparsed texts the same key, so they count as one group.
    if (!TryParseHtmlColor("#" + text, c)) c = Color();
    counts[{c.r, c.g, c.b, c.a}] += perColor;
  }
  // Only the largest group needs testing, since a smaller one has more meeples around it. Two
  // colours of 4 with perColor 4 pass, as 4 <= 3 * (8 - 4 + 1); one colour listed twice fails, as
  // 8 > 3 * 1.
  long long total = 0, largest = 0;
  for (const auto& [colour, n] : counts) {
    total += n;
    largest = std::max(largest, n);
  }
  // The largest colour must be broken into runs shorter than perColor by the others.
  return largest <= static_cast<long long>(perColor - 1) * (total - largest + 1);
}

// Sorts the elements by id first, then checks the numbers 1 to count in order. Ids 1, "02" and 3
// give two problems: "02" is malformed, and level 2 has no element. The second carries the number
// that lets LevelLoader::OnCreate mark the level as not buildable.
std::vector<LevelProblem> CheckLevelRules(const pugi::xml_document& document, int maxCapacity) {
  std::vector<LevelProblem> problems;
  const auto nodes = XmlPath::Select(document, "root/levels/level");
  const int count = static_cast<int>(nodes.size());
  std::map<int, pugi::xml_node> firstById;
  for (const pugi::xml_node& level : nodes) {
    const std::string id = level.attribute("id").value();
    if (!IsCanonicalId(id)) {
      problems.push_back({id.empty() ? "(no id)" : id, "the id must be a whole number from 1 with no sign, spaces or leading zeros"});
      continue;
    }
    int number = 0;
    XMLLoader::ParseDecimal(id, number);  // a canonical id of nine digits at most: it parses
    if (number > count) {
      problems.push_back({id, "the id is above the number of levels (" + std::to_string(count) + ")"});
      continue;
    }
    // emplace keeps the first element of a repeated id, the one a lookup by id finds. The repeat
    // still counts as an element, so ids 1, 2, 2 show up below as a missing level 3.
    firstById.emplace(number, level);
  }
  for (int number = 1; number <= count; ++number) {
    auto it = firstById.find(number);
    if (it == firstById.end()) {
      problems.push_back({std::to_string(number), "no level element has this id", number});
      continue;
    }
    CheckLevel(it->second, std::to_string(number), number, maxCapacity, problems);
  }
  return problems;
}
