// The level table the page reads (baked from the document at build time) answers every question
// as the document's reader does: the shipped one, and a document with the awkward cases.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "levels/BakedLevels.h"
#include "levels/XMLLoader.h"
#include "platform/resources/Resources.h"

namespace fs = std::filesystem;

namespace {
// The attributes a level build reads, and one no level has.
const char* const ATTRIBUTES[] = {"id",         "places_quantity", "places_empty",    "places_full",
                                  "places_meeples", "meeples_colors", "modifiers",     "enemies_meeples",
                                  "enemies_color",  "player_color",   "sky_color",     "no_such_attribute"};

// Every answer of the table against the document loaded into XMLLoader, for every level number
// around the document's.
void ExpectSameAnswers(std::string_view table) {
  ASSERT_TRUE(XMLLoader::Loaded()) << XMLLoader::LoadError();
  const int count = XMLLoader::ReturnNumberOfLevels();
  EXPECT_EQ(BakedLevels::Count(table), count);
  for (int level = -1; level <= count + 2; ++level)
    for (const char* attribute : ATTRIBUTES)
      EXPECT_EQ(BakedLevels::Attribute(table, level, attribute),
                XMLLoader::LoadLevelParameters(level).attribute(attribute).value())
          << "level " << level << ", " << attribute;
}

// Runs the build's baker on `document` and returns the table it bakes, or the baker's complaint.
bool Bake(const std::string& document, std::string& table) {
  const fs::path dir = fs::temp_directory_path() / ("mm-bake-levels-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "levels.xml") << document;
  const std::string command = std::string("'") + MM_CMAKE_COMMAND + "' -DIN='" + (dir / "levels.xml").string() +
                              "' -DOUT='" + (dir / "table.cpp").string() + "' -P '" MM_SOURCE_DIR
                              "/cmake/BakeLevels.cmake' >/dev/null 2>&1";
  const bool ok = std::system(command.c_str()) == 0;
  std::stringstream source;
  source << std::ifstream(dir / "table.cpp").rdbuf();
  fs::remove_all(dir);
  if (!ok) return false;
  // The table is one string literal whose only escape is the line end.
  const std::string text = source.str();
  const std::size_t open = text.find("= \"") + 3, close = text.find("\";", open);
  if (open < 3 || close == std::string::npos) return false;
  table.clear();
  for (std::size_t i = open; i < close; ++i) {
    if (text.compare(i, 2, "\\n") == 0) {
      table += '\n';
      ++i;
    } else {
      table += text[i];
    }
  }
  return true;
}
}  // namespace

TEST(BakedLevels, TheShippedTableAnswersAsTheShippedDocument) {
  Resources::ClearOverrides();
  XMLLoader::LoadLevelsXML("levels");
  EXPECT_GT(BakedLevels::Count(BakedLevels::Table()), 0);
  ExpectSameAnswers(BakedLevels::Table());
}

TEST(BakedLevels, AwkwardDocumentsBakeToTheSameAnswers) {
  // Ids out of order and twice, a level without an id or with attributes of its own and others
  // missing, spaces and empty items inside values, and a level element inside a comment.
  const std::string document = R"(<?xml version="1.0"?>
<root><!-- <level id="1" places_quantity="9"/> -->
  <levels>
    <level id="3" places_quantity="5" meeples_colors="aa0000, bb0000,,cc0000" enemies_meeples=" 12 "/>
    <level places_quantity="4"/>
    <level id="2" sky_color="zz" extra="x"></level>
    <level
       places_quantity="7"   id="1"/>
    <level id="2" places_quantity="8"/>
    <level/>
  </levels>
</root>)";
  std::string table;
  ASSERT_TRUE(Bake(document, table));
  Resources::Override("levels", document);
  XMLLoader::LoadLevelsXML("levels");
  ExpectSameAnswers(table);
  Resources::ClearOverrides();
}

TEST(BakedLevels, TheBakerRefusesWhatTheTableCannotCarry) {
  std::string table;
  for (const char* document : {"<root><levels><level id='1'/></levels></root>",
                               "<root><levels><level id=\"1\" sky_color=\"a&amp;b\"/></levels></root>",
                               "<root><levels><level id=\"1\" sky_color=\"a|b\"/></levels></root>",
                               "<root><levels><level id=\"1\" sky_color=\"a;b\"/></levels></root>",
                               "<root><levels><level id = \"1\"/></levels></root>", "<root><!-- open"})
    EXPECT_FALSE(Bake(document, table)) << document;
}
