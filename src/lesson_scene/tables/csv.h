#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rilobix {

// One line of a table.
struct CsvRow {
  int line = 0;  // in the file, from 1
  std::vector<std::string> cells;
};

enum class CsvQuotes {
  // A double quote is a character like any other.
  ignored,
  // Commas between double quotes do not end a cell, and the cell keeps its quotes. A line that begins with
  // a double quote and a comma closes a cell of the line before, and is joined to it.
  grouping,
};

// The rows, header included, in time linear in the text. Accepts CRLF and a byte-order mark, leaves out
// blank lines, and trims nothing.
std::vector<CsvRow> read_csv(std::string_view table, CsvQuotes quotes = CsvQuotes::ignored);

// Calls `take` for each row. One that has fewer than `cell_count` cells, or for which `take` throws an Error,
// is logged with `file` and its line, and the rest go on.
void take_rows(std::string_view file, std::span<const CsvRow> rows, std::size_t cell_count,
               const std::function<void(const CsvRow&)>& take);

}  // namespace rilobix
