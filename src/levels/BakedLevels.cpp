// Reading the baked level table: a few lines of plain text, a level's line found once for its questions.
#include "levels/BakedLevels.h"

#include <cstddef>
#include <string>

extern const char BAKED_LEVEL_TABLE[];
extern const std::size_t BAKED_LEVEL_TABLE_SIZE;

namespace {
// The line starting at `at`, and `at` moved past its end.
std::string_view NextLine(std::string_view table, std::size_t& at) {
  const std::size_t end = table.find('\n', at);
  const std::size_t stop = end == std::string_view::npos ? table.size() : end;
  const std::string_view line = table.substr(at, stop - at);
  at = end == std::string_view::npos ? table.size() : end + 1;
  return line;
}

// The cells of a line one by one.
struct Cells {
  std::string_view line;
  std::size_t at = 0;
  bool done = false;
  bool Next(std::string_view& cell) {
    if (done) return false;
    const std::size_t bar = line.find('|', at);
    done = bar == std::string_view::npos;
    cell = line.substr(at, (done ? line.size() : bar) - at);
    at = bar + 1;
    return true;
  }
};

// The column `name` heads, or -1.
int Column(std::string_view table, std::string_view name) {
  std::size_t at = 0;
  Cells names{NextLine(table, at)};
  std::string_view cell;
  for (int i = 0; names.Next(cell); ++i)
    if (cell == name) return i;
  return -1;
}

// The cell of `line` in `column`; empty text past its last cell.
std::string_view CellAt(std::string_view line, int column) {
  Cells cells{line};
  std::string_view cell;
  for (int i = 0; cells.Next(cell); ++i)
    if (i == column) return cell;
  return {};
}
}  // namespace

namespace BakedLevels {

std::string_view Table() { return {BAKED_LEVEL_TABLE, BAKED_LEVEL_TABLE_SIZE}; }

int Count(std::string_view table) {
  int lines = 0;
  for (std::size_t at = 0; at < table.size(); NextLine(table, at)) ++lines;
  return lines > 0 ? lines - 1 : 0;
}

std::string_view Row(std::string_view table, int levelIndex) {
  const int idColumn = Column(table, "id");
  if (idColumn < 0) return {};
  const std::string id = std::to_string(levelIndex);
  std::size_t at = 0;
  NextLine(table, at);  // the names
  while (at < table.size()) {
    const std::string_view line = NextLine(table, at);
    if (CellAt(line, idColumn) == id) return line;
  }
  return {};
}

std::string_view Cell(std::string_view table, std::string_view row, std::string_view attribute) {
  const int column = Column(table, attribute);
  return column < 0 ? std::string_view{} : CellAt(row, column);
}

std::string_view Attribute(std::string_view table, int levelIndex, std::string_view attribute) {
  return Cell(table, Row(table, levelIndex), attribute);
}

}  // namespace BakedLevels
