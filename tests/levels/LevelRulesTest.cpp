// The document rules that keep a broken level from being built.
#include <gtest/gtest.h>

#include "levels/LevelRules.h"

namespace {
// Each test starts from one level that passes the rules and changes a few attributes, so a problem
// that appears comes from the change. Check turns the attributes into XML text, parses it and
// hands the document to CheckLevelRules. The table of broken rules then looks for a piece of the
// expected wording among the problems returned. ParseModifier is tested on bare texts, with no
// document.
struct Attr {
  const char* name;
  const char* value;
};

std::vector<LevelProblem> Check(std::initializer_list<Attr> changes) {
  std::vector<std::pair<std::string, std::string>> attrs = {
      {"id", "1"},           {"places_quantity", "4"}, {"places_empty", "1"},   {"places_full", "3"},
      {"places_meeples", "3"}, {"meeples_colors", "E63946,F4A261,8338EC"}, {"modifiers", "+1,+2,x2,+1"},
      {"enemies_meeples", "9"}, {"enemies_color", "D62828"}, {"player_color", "2A9D8F"}, {"sky_color", "A8DADC"}};
  // A null value becomes the one-character text "\x01", which the next loop leaves out of the XML,
  // so a missing attribute stays distinct from an empty one. A name that is not in the list above
  // changes nothing and gives no error.
  for (const auto& c : changes)
    for (auto& a : attrs)
      if (a.first == c.name) a.second = c.value ? c.value : "\x01";
  std::string xml = "<root><levels><level";
  for (const auto& [k, v] : attrs)
    if (v != "\x01") xml += " " + k + "=\"" + v + "\"";
  xml += "/></levels></root>";
  pugi::xml_document doc;
  doc.load_string(xml.c_str());
  // The 8 is the pad count: places_meeples of 9 must be refused as "more than the 8 pads".
  return CheckLevelRules(doc, 8);
}
}  // namespace

TEST(LevelRules, AValidLevelPasses) { EXPECT_TRUE(Check({}).empty()); }

TEST(LevelRules, EachBrokenRuleIsNamed) {
  struct Case {
    std::initializer_list<Attr> changes;
    const char* fragment;
  } cases[] = {
      {{{"sky_color", nullptr}}, "sky_color is missing"},
      {{{"places_empty", "one"}}, "places_empty is not a whole number"},
      {{{"places_quantity", "8"}}, "places_quantity must be from 1 to 7"},
      {{{"places_quantity", "0"}}, "places_quantity must be from 1 to 7"},
      {{{"places_empty", "4"}}, "places_empty must be at least 0 and below"},
      {{{"modifiers", "+1,+2,x2"}}, "fewer than places_quantity"},
      {{{"modifiers", "+1,+2,x,+1"}}, "\"x\" is not an operation character"},
      {{{"modifiers", "+1,,x2,+1"}}, "\"\" is not an operation character"},
      {{{"places_meeples", "4"}, {"meeples_colors", "E63946,F4A261"}}, "remainder must be 0 or 1"},
      {{{"places_empty", "2"}}, "more than the 2 filled tubes"},
      {{{"places_meeples", "1"}}, "at least 2"},
      {{{"places_meeples", "9"}}, "more than the 8 pads"},
      {{{"meeples_colors", "E63946,E63946,E63946"}}, "two different colours"},
      {{{"meeples_colors", "F00,FF0000,8338EC"}, {"places_meeples", "2"}}, "cannot be arranged"},
      {{{"enemies_meeples", "-1"}}, "at least 0"},
      {{{"id", "01"}}, "leading zeros"},
  };
  for (const auto& c : cases) {
    const auto problems = Check(c.changes);
    bool found = false;
    // One change may break several rules at once, so a match in any problem is enough and the
    // others are ignored.
    for (const auto& p : problems) found = found || p.rule.find(c.fragment) != std::string::npos;
    EXPECT_TRUE(found) << "expected a problem containing: " << c.fragment;
  }
}

TEST(LevelRules, ModifierForms) {
  struct Case {
    const char* text;
    bool ok;
    // What the operation adds to a single one: +3 gives 3, x3 gives 3 - 1 = 2 and *10 gives 9, so
    // x1 and +0 both give 0.
    int extra;
  } cases[] = {{"+3", true, 3}, {"x3", true, 2}, {"x1", true, 0}, {"+0", true, 0}, {"*10", true, 9},
               {"", false, 0},  {"+", false, 0}, {"x", false, 0},  {"+a", false, 0}};
  for (const auto& c : cases) {
    int extra = -99;
    EXPECT_EQ(ParseModifier(c.text, extra), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(extra, c.extra) << c.text;
    }
  }
}
