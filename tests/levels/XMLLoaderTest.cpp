// The level document reader: counting, lookup by id, list splitting, decimals, colour texts.
#include <gtest/gtest.h>

#include <climits>

#include "levels/XMLLoader.h"
#include "platform/Color.h"
#include "platform/resources/Resources.h"

namespace {
// The fixture puts this document in place of the "levels" resource, loads it through XMLLoader,
// and its tests then ask for values by level id. The ids are out of order and one occurs twice, so
// an id cannot be mistaken for a position. The number and colour parsers are tested on tables of
// texts without a document. The last test loads a broken document, and does its own override and
// cleanup because it has no fixture.
const char* DOC = R"(<root><levels>
  <level id="3" places_quantity="5" places_empty="1" places_full="4" places_meeples="4" meeples_colors="aa0000, bb0000,,cc0000" modifiers="+2,x3,*1" enemies_meeples=" 12 " enemies_color="F00" player_color="FF000080" sky_color="zz"/>
  <level id="1" places_quantity="3" places_empty="1" places_full="2" places_meeples="3" meeples_colors="aa0000,bb0000" modifiers="+1,+1,+2" enemies_meeples="4" enemies_color="D62828" player_color="2A9D8F" sky_color="8ECAE6"/>
  <level id="2" places_quantity="2" places_empty="0" places_full="2" places_meeples="2" meeples_colors="aa0000,bb0000" modifiers="+1,+1" enemies_meeples="1" enemies_color="D62828" player_color="2A9D8F" sky_color="8ECAE6"/>
  <level id="2" places_quantity="7" places_empty="0" places_full="2" places_meeples="2" meeples_colors="aa0000,bb0000" modifiers="+1,+1" enemies_meeples="1" enemies_color="D62828" player_color="2A9D8F" sky_color="8ECAE6"/>
</levels></root>)";
}

class XMLLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The override must come before the load, which looks the text up under the same name.
    Resources::Override("levels", DOC);
    XMLLoader::LoadLevelsXML("levels");
  }
  // Overrides are shared by the whole process; one left behind would feed this document to later
  // tests that load "levels".
  void TearDown() override { Resources::ClearOverrides(); }
};

TEST_F(XMLLoaderTest, CountsAndFindsLevelsById) {
  ASSERT_TRUE(XMLLoader::Loaded());
  // Elements are counted, not distinct ids: 3, 1, 2 and 2 make 4.
  EXPECT_EQ(XMLLoader::ReturnNumberOfLevels(), 4);
  // Level 3 is the first element. Taking the id as a position would give 2 counting from one, or 7
  // counting from zero.
  EXPECT_EQ(XMLLoader::ReturnActiveTubes(3), 5);
  EXPECT_EQ(XMLLoader::ReturnActiveTubes(2), 2);  // the first of two elements with id 2
  // The attribute holds " 12 ", so the spaces around a number are dropped on reading.
  EXPECT_EQ(XMLLoader::ReturnEnemyNumbers(3), 12);
}

TEST_F(XMLLoaderTest, ListsSplitAtEveryCommaKeepingSpacesAndEmptyItems) {
  const auto colours = XMLLoader::ReturnColorsInLevel(3);
  // Three commas make four items, the third being the empty text between the two that touch.
  ASSERT_EQ(colours.size(), 4u);
  EXPECT_EQ(colours[1], " bb0000");
  EXPECT_EQ(colours[2], "");
  Color c;
  // The kept space gives "# bb0000", which is no colour, so a stray space in a list shows up as a
  // parse failure.
  EXPECT_FALSE(TryParseHtmlColor("#" + colours[1], c));
  EXPECT_EQ(XMLLoader::ReturnModifiers(3), (std::vector<std::string>{"+2", "x3", "*1"}));
}

TEST_F(XMLLoaderTest, ColourTextsComeBackUnchangedAndParseWithAHash) {
  EXPECT_EQ(XMLLoader::ReturnEnemyColor(3), "F00");
  Color red, halfRed;
  ASSERT_TRUE(TryParseHtmlColor("#" + XMLLoader::ReturnEnemyColor(3), red));
  // In the short form each digit is doubled: F00 is FF0000.
  EXPECT_TRUE(ColorEquals(red, Color(1, 0, 0, 1)));
  ASSERT_TRUE(TryParseHtmlColor("#" + XMLLoader::ReturnPlayerColor(3), halfRed));
  // The fourth pair is alpha: hex 80 is 128, about half of 255.
  EXPECT_TRUE(ColorEquals(halfRed, Color(1, 0, 0, 128 / 255.0f)));
}

TEST(DecimalParsing, TakesASignedIntWithSpacesAroundAndNothingElse) {
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"12", true, 12},           {" +7 ", true, 7},        {"-0", true, 0},
      {"-2147483648", true, INT_MIN}, {"2147483647", true, INT_MAX}, {"2147483648", false, 0},
      {"-2147483649", false, 0},  {"99999999999999999999", false, 0}, {"", false, 0},
      {"  ", false, 0},           {"+", false, 0},          {"+-1", false, 0},
      {"1 2", false, 0},          {"0x10", false, 0},       {"3.5", false, 0},
  };
  for (const auto& c : cases) {
    // No case expects -99, so finding it afterwards proves that nothing was written.
    int value = -99;
    EXPECT_EQ(XMLLoader::ParseDecimal(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    else EXPECT_EQ(value, -99) << "a refused text leaves the value alone: \"" << c.text << '"';
  }
}

// The hash is required, followed by exactly 3, 4, 6 or 8 hex digits; 2, 5 and 7 are refused.
TEST(ColourParsing, AcceptsOnlyTheFourHexForms) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{"#abc", true},  {"#abcd", true},   {"#aabbcc", true}, {"#aabbccdd", true}, {"#ab", false},
               {"#abcde", false}, {"abc", false},  {"#ggg", false},   {"#", false},        {"", false},
               {"# abc", false}, {"#aabbccd", false}};
  for (const auto& c : cases) {
    Color out;
    EXPECT_EQ(TryParseHtmlColor(c.text, out), c.ok) << c.text;
  }
}

TEST(LevelDocumentLoad, ReportsAMalformedDocumentInPlainWords) {
  // The level element is never closed, so the closing levels tag does not match it.
  Resources::Override("levels", "<root><levels><level id='1'></levels>");
  XMLLoader::LoadLevelsXML("levels");
  EXPECT_FALSE(XMLLoader::Loaded());
  EXPECT_NE(XMLLoader::LoadError().find("not well-formed"), std::string::npos);
  // An earlier test in the same process may have loaded four levels; a failed load must not go on
  // reporting them.
  EXPECT_EQ(XMLLoader::ReturnNumberOfLevels(), 0);
  // The checks above are EXPECTs, which carry on after a failure, so this cleanup is still
  // reached.
  Resources::ClearOverrides();
}
