// The level document baked into a table at build time (cmake/BakeLevels.cmake): the browser page
// reads its levels from it and ships no XML parser. It answers as the document's reader does.
#pragma once
#include <string_view>

namespace BakedLevels {
// The table built into this binary: a line naming the attributes, then one line per level
// element in document order, values split by '|'.
std::string_view Table();
// The number of level elements in `table`.
int Count(std::string_view table);
// The line of the first level whose id is the decimal text of `levelIndex`; empty when none.
std::string_view Row(std::string_view table, int levelIndex);
// The value of `attribute` in `row` (a line of `table`); empty text when it has no such attribute.
std::string_view Cell(std::string_view table, std::string_view row, std::string_view attribute);
// Row and Cell in one: the value of `attribute` on the first level whose id is the decimal text of `levelIndex`;
// empty text when there is no such level or it has no such attribute.
std::string_view Attribute(std::string_view table, int levelIndex, std::string_view attribute);
}  // namespace BakedLevels
