// The rules a level document keeps so that every level can be built: checked when the document
// is loaded (a broken level is reported and never built) and by the level checker.
#pragma once
#include <pugixml.hpp>
#include <string>
#include <vector>

struct LevelProblem {
  std::string levelId;  // the id as written, or the level number that has no element
  std::string rule;     // in plain words
  // The level the problem keeps from being built; 0 when the element's id names no level (an id
  // such as "02" is a broken element of its own and never stands for level 2).
  int number = 0;
};

// Figures in one clash (the meeples a level can gather at most plus its enemies) the game still
// shows smoothly; a level that may ask for more is broken. Modifier numbers stay within it too.
constexpr int FIGURE_BOUND = 600;

// The modifier form: one operation character (one code point, so the multiplication sign works like "x")
// followed by a decimal integer N from 0 to FIGURE_BOUND; gives the extra meeples each leaving
// meeple brings (N for "+", N - 1 otherwise).
bool ParseModifier(const std::string& modifier, int& extraMeeples);

// The most meeples `colours` sorted tubes of `capacity` can gather when `active` modifiers are
// drawn from the pool of `extraMeeples` (the strongest draw, the best choice); in a width that
// cannot overflow.
long long MostGathered(std::vector<int> extraMeeples, int active, int colours, int capacity);

// Checks every level of the document; `maxCapacity` is the number of pads under each tube.
std::vector<LevelProblem> CheckLevelRules(const pugi::xml_document& document, int maxCapacity);

// Whether colours given `perColor` meeples each can stand in one line with no run of `perColor`
// equal colours (texts that do not parse count as one more colour: those meeples stay uncoloured).
bool ColoursCanBeArranged(const std::vector<std::string>& colours, int perColor);
