// The rules a level document keeps so that every level can be built: checked when the document
// is loaded (a broken level is reported and never built) and by the level checker.
#pragma once
#include <pugixml.hpp>
#include <string>
#include <vector>

struct LevelProblem {
  std::string levelId;  // the id as written, or the level number that has no element
  std::string rule;     // in plain words
};

// The modifier form: one operation character followed by a decimal integer N; gives the extra
// meeples each leaving meeple brings (N for "+", N - 1 otherwise).
bool ParseModifier(const std::string& modifier, int& extraMeeples);

// Checks every level of the document; `maxCapacity` is the number of pads under each tube.
std::vector<LevelProblem> CheckLevelRules(const pugi::xml_document& document, int maxCapacity);

// Whether colours given `perColor` meeples each can stand in one line with no run of `perColor`
// equal colours (texts that do not parse count as one more colour: those meeples stay uncoloured).
bool ColoursCanBeArranged(const std::vector<std::string>& colours, int perColor);
