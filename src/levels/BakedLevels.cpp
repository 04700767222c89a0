// Reading the baked level table: a few lines of plain text, walked for each question.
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
}  // namespace

namespace BakedLevels {

std::string_view Table() { return {BAKED_LEVEL_TABLE, BAKED_LEVEL_TABLE_SIZE}; }

int Count(std::string_view table) {
  int lines = 0;
  for (std::size_t at = 0; at < table.size(); NextLine(table, at)) ++lines;
  return lines > 0 ? lines - 1 : 0;
}

std::string_view Attribute(std::string_view table, int levelIndex, std::string_view attribute) {
  std::size_t at = 0;
  Cells names{NextLine(table, at)};
  int idColumn = -1, column = -1;
  std::string_view cell;
  for (int i = 0; names.Next(cell); ++i) {
    if (cell == "id") idColumn = i;
    if (cell == attribute) column = i;
  }
  if (idColumn < 0 || column < 0) return {};
  const std::string id = std::to_string(levelIndex);
  while (at < table.size()) {
    Cells cells{NextLine(table, at)};
    std::string_view idCell, value;
    for (int i = 0; cells.Next(cell); ++i) {
      if (i == idColumn) idCell = cell;
      if (i == column) value = cell;
    }
    if (idCell == id) return value;
  }
  return {};
}

}  // namespace BakedLevels
