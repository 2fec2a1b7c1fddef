#include "lesson_scene/tables/csv.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

// A comma ends a cell when an even number of quotes follows it, so a stray quote spoils only what is before
// it.
std::vector<std::string> split_outside_quotes(std::string_view line) {
  auto quotes_ahead = std::ranges::count(line, '"');
  std::vector<std::string> cells(1);
  for (const char character : line) {
    if (character == '"') --quotes_ahead;
    if (character == ',' && quotes_ahead % 2 == 0) {
      cells.emplace_back();
    } else {
      cells.back() += character;
    }
  }
  return cells;
}

}  // namespace

std::vector<CsvRow> read_csv(std::string_view table, CsvQuotes quotes) {
  const bool grouping = quotes == CsvQuotes::grouping;
  std::vector<CsvRow> rows;
  std::vector<std::string> row_texts;
  int number = 0;
  for (std::string& line : text::lines(table)) {
    ++number;
    if (text::trim(line).empty()) continue;
    if (grouping && !rows.empty() && line.starts_with("\",")) {
      row_texts.back() += line;
    } else {
      rows.push_back({.line = number});
      row_texts.push_back(std::move(line));
    }
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].cells = grouping ? split_outside_quotes(row_texts[i]) : text::split(row_texts[i], ",");
  }
  return rows;
}

void take_rows(std::string_view file, std::span<const CsvRow> rows, std::size_t cell_count,
               const std::function<void(const CsvRow&)>& take) {
  for (const CsvRow& row : rows) {
    try {
      if (row.cells.size() < cell_count)
        throw Error("{} cells where {} are needed", row.cells.size(), cell_count);
      take(row);
    } catch (const Error& error) {
      log::error("{}:{}: {}; the row is skipped", file, row.line, error.what());
    }
  }
}

}  // namespace rilobix
