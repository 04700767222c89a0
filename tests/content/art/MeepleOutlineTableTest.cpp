// The meeple's outline table against a fresh walk of the outline it was made from.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/art/MeepleOutlineTable.h"

namespace {

// The table's text for the walked outline, as MeepleOutlineTable.cpp holds it: the right half,
// from the top down (the outline is that half and its mirror image, counter-clockwise).
std::string TableText(const char* name, const std::vector<OutlinePoint>& outline) {
  std::string text = std::string("constexpr float ") + name + "[] = {\n";
  // Nine digits give the float back exactly.
  auto number = [](float v) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.9g", v);
    std::string n = digits;
    if (n.find_first_of(".e") == std::string::npos) n += ".0";
    return n + "f";
  };
  const std::size_t half = (outline.size() + 2) / 2;
  for (std::size_t i = 0; i < half; ++i) {
    const OutlinePoint& p = outline[outline.size() - 1 - i];
    text += "    " + number(p.position.x) + ", " + number(p.position.y) + ", " + number(p.normal.x) + ", " +
            number(p.normal.y) + ",\n";
  }
  return text + "};\n";
}

TEST(MeepleOutlineTable, HoldsTheOutlineAsWalkedAndThinned) {
  for (bool small : {false, true}) {
    SCOPED_TRACE(small ? "small" : "full");
    const std::vector<OutlinePoint> table = MeepleBodyOutline(small), walked = WalkMeepleBodyOutline(small);
    bool same = table.size() == walked.size();
    for (std::size_t i = 0; same && i < table.size(); ++i)
      same = glm::distance(table[i].position, walked[i].position) < 1e-5f &&
             glm::distance(table[i].normal, walked[i].normal) < 1e-4f;
    // The outline changed: the new table to put in MeepleOutlineTable.cpp.
    EXPECT_TRUE(same) << TableText(small ? "SMALL" : "FULL", walked);
  }
}

}  // namespace
