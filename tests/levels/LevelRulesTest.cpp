// The document rules that keep a broken level from being built.
#include <gtest/gtest.h>

#include "levels/LevelRules.h"

namespace {
struct Attr {
  const char* name;
  const char* value;
};

std::vector<LevelProblem> Check(std::initializer_list<Attr> changes) {
  std::vector<std::pair<std::string, std::string>> attrs = {
      {"id", "1"},           {"places_quantity", "4"}, {"places_empty", "1"},   {"places_full", "3"},
      {"places_meeples", "3"}, {"meeples_colors", "E63946,F4A261,8338EC"}, {"modifiers", "+1,+2,x2,+1"},
      {"enemies_meeples", "9"}, {"enemies_color", "D62828"}, {"player_color", "2A9D8F"}, {"sky_color", "A8DADC"}};
  for (const auto& c : changes)
    for (auto& a : attrs)
      if (a.first == c.name) a.second = c.value ? c.value : "\x01";
  std::string xml = "<root><levels><level";
  for (const auto& [k, v] : attrs)
    if (v != "\x01") xml += " " + k + "=\"" + v + "\"";
  xml += "/></levels></root>";
  pugi::xml_document doc;
  doc.load_string(xml.c_str());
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
      // Texts that are no colour would leave meeples or elements uncoloured.
      {{{"meeples_colors", "E63946, F4A261,8338EC"}}, "\" F4A261\", which is not a colour"},
      {{{"meeples_colors", "E63946,F4A26,8338EC"}}, "\"F4A26\", which is not a colour"},
      {{{"player_color", "teal"}}, "player_color \"teal\" is not a colour"},
      {{{"enemies_color", "#D62828"}}, "enemies_color \"#D62828\" is not a colour"},
      {{{"sky_color", ""}}, "sky_color \"\" is not a colour"},
      // No empty tube and a colour per tube: no meeple can ever move.
      {{{"places_empty", "0"}, {"meeples_colors", "E63946,F4A261,8338EC,FB5607"}}, "the board is full"},
      // Figures beyond what the clash can show.
      {{{"enemies_meeples", "20000"}}, "more than the 600 figures"},
      {{{"enemies_meeples", "2147483647"}}, "more than the 600 figures"},
      {{{"modifiers", "+1,+2,x2,+200"}}, "up to 618 meeples and 9 enemies"},
      {{{"modifiers", "+5000,+2,x2,+1"}}, "\"+5000\" is not an operation character followed by a whole number from 0 to 600"},
      {{{"modifiers", "x2147483647,+2,x2,+1"}}, "\"x2147483647\" is not"},
      {{{"modifiers", "x-2147483648,+2,x2,+1"}}, "\"x-2147483648\" is not"},
  };
  for (const auto& c : cases) {
    const auto problems = Check(c.changes);
    bool found = false;
    for (const auto& p : problems) found = found || p.rule.find(c.fragment) != std::string::npos;
    EXPECT_TRUE(found) << "expected a problem containing: " << c.fragment;
  }
}

TEST(LevelRules, ModifierForms) {
  struct Case {
    const char* text;
    bool ok;
    int extra;
  } cases[] = {{"+3", true, 3},          {"x3", true, 2},          {"x1", true, 0},
               {"+0", true, 0},          {"*10", true, 9},         {"\u00d73", true, 2},
               {"+600", true, 600},      {"x600", true, 599},      {"", false, 0},
               {"+", false, 0},          {"x", false, 0},          {"+a", false, 0},
               {"\u00d7", false, 0},     {"\xc3", false, 0},       {"\xc3" "3", false, 0},
               {"+601", false, 0},       {"+-1", false, 0},        {"x2147483647", false, 0},
               {"x-2147483648", false, 0}, {"x99999999999", false, 0}};
  for (const auto& c : cases) {
    int extra = -99;
    EXPECT_EQ(ParseModifier(c.text, extra), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(extra, c.extra) << c.text;
    }
  }
}

TEST(LevelRules, AFullBoardWithASpareSlotAndTheShippedFormsPass) {
  // Four tubes, none empty, three colours of three: nine meeples over four tubes leave room to move.
  EXPECT_TRUE(Check({{"places_empty", "0"}}).empty());
  EXPECT_TRUE(Check({{"modifiers", "\u00d72,+2,x2,+1"}}).empty());
  EXPECT_TRUE(Check({{"meeples_colors", "e63946,F4A261,83e"}}).empty());
}

TEST(LevelRules, AnIdThatIsNotCanonicalIsABrokenLevelOfItsOwn) {
  const char* level = " places_quantity='3' places_empty='1' places_full='2' places_meeples='3'"
                      " meeples_colors='E63946,F4A261' modifiers='+1,+1,+2' enemies_meeples='4'"
                      " enemies_color='D62828' player_color='2A9D8F' sky_color='8ECAE6'/>";
  const std::string xml = std::string("<root><levels><level id='1'") + level + "<level id='02'" + level +
                          "<level id='2'" + level + "</levels></root>";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml.c_str()));
  const auto problems = CheckLevelRules(doc, 8);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].levelId, "02");
  EXPECT_EQ(problems[0].number, 0);  // level 2 stays playable
  EXPECT_EQ(problems[1].levelId, "3");
  EXPECT_EQ(problems[1].number, 3);
}
