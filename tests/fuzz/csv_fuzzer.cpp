/*
 * Feeds arbitrary bytes to the readers of CSV, staging and animation tables, which must cope with
 * them without crashing.
 */
#include <cstdint>
#include <cstdlib>

#include "engine/base/log.h"
#include "lesson_scene/mascots/animation_table.h"
#include "lesson_scene/staging/staging_table.h"
#include "lesson_scene/tables/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rilobix;
  log::redirect([](log::Level, std::string_view) {});
  const std::string_view table(reinterpret_cast<const char*>(data), size);

  int previous_line = 0;
  for (const CsvRow& row : read_csv(table, CsvQuotes::grouping)) {
    // A row has at least one cell, and line numbers strictly rise, starting from 1 or more.
    if (row.cells.empty() || row.line <= previous_line) std::abort();
    previous_line = row.line;
  }
  for (const StagingRow& row : read_staging_table(table, "fuzz.csv")) cast_of(row);
  read_animation_table(table, "fuzz.csv");
  return 0;
}
