// The path selection the level document is read with gives the node sets the XPath engine gives.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "platform/resources/XmlPath.h"

namespace {
// The repeated and prefix-sharing ids (1 and 10), the level with no id, the comment and text
// between elements, and the levels nested under misc each give a wrong match somewhere to land.
const char* DOC = R"(<root a="1">
  <levels><!-- first --><level id="2" n="a"/>text<level id="1" n="b"/><other id="1"/></levels>
  <levels><level id="1" n="c"/><level n="d"/><level id="10" n="e"/></levels>
  <misc><levels><level id="1" n="f"/></levels></misc>
</root>)";

// A node lacking the attribute adds an empty string, so the result keeps one entry per node, in
// order.
std::vector<std::string> Names(const std::vector<pugi::xml_node>& nodes) {
  std::vector<std::string> out;
  for (const auto& n : nodes) out.push_back(n.attribute("n").value());
  return out;
}
}  // namespace

TEST(XmlPath, SelectsWhatXPathSelectsInDocumentOrder) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(DOC));
  // Paths start at the document, whose only element child is root, so "levels/level" must select
  // nothing.
  for (const char* path : {"root/levels/level", "root/levels/level[@id='1']", "root/levels/level[@id=\"10\"]",
                           "root/levels/level[@id='3']", "root/levels/level[@n='d']", "root/misc/levels/level",
                           "root/levels", "root", "levels/level", "root/levels/other[@id='1']",
                           "root[@a='1']/levels/level[@id='2']"}) {
    std::vector<pugi::xml_node> expected;
    for (const auto& x : doc.select_nodes(path)) expected.push_back(x.node());
    const auto got = XmlPath::Select(doc, path);
    EXPECT_EQ(got, expected) << path;
    // With no match, both sides are the null node.
    EXPECT_EQ(XmlPath::SelectFirst(doc, path), expected.empty() ? pugi::xml_node() : expected.front()) << path;
  }
  // Worked by hand, independent of the engine: e has id 10, and f sits under misc.
  EXPECT_EQ(Names(XmlPath::Select(doc, "root/levels/level[@id='1']")), (std::vector<std::string>{"b", "c"}));
}

TEST(XmlPath, APathOutsideItsFormSelectsNothing) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(DOC));
  for (const char* path : {"", "/root", "root/", "root//level", "root/levels/level[@id='1'", "root/levels/level[@id=1]",
                           "root/levels/level[id='1']", "root/*", "root/levels/level[1]", "1root"}) {
    EXPECT_TRUE(XmlPath::Select(doc, path).empty()) << path;
    EXPECT_FALSE(XmlPath::SelectFirst(doc, path)) << path;
  }
  EXPECT_TRUE(XmlPath::Select(pugi::xml_node(), "root").empty());
}
