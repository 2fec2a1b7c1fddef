/*
 * Reads the staging table into rows, and splits the cast of a row into entries. The table is
 * strict: a malformed number or truth value throws. The cast is lenient: empty entries are
 * skipped, and a missing or unreadable number becomes 0.
 */
#include "lesson_scene/staging/staging_table.h"

#include "engine/base/error.h"
#include "engine/base/text.h"
#include "lesson_scene/tables/csv.h"

namespace rilobix {
namespace {

// The cells 0 to 12 are used below, so a further column means raising this too.
constexpr std::size_t kColumns = 13;

float number(const std::string& cell) {
  const std::optional<float> value = text::parse_float(cell);
  if (!value) throw Error("\"{}\" is not a number", cell);
  return *value;
}

bool truth(const std::string& cell) {
  const std::string word = text::lower(text::trim(cell));
  // " TRUE " passes, but "yes" or an empty cell throws instead of counting as false.
  if (word != "true" && word != "false") throw Error("\"{}\" is neither True nor False", cell);
  return word == "true";
}

}  // namespace

std::vector<StagingRow> read_staging_table(std::string_view table, std::string_view file) {
  const std::vector<CsvRow> rows = read_csv(table);
  std::vector<StagingRow> staging;
  // Needed before subspan(1), which drops the heading row and is undefined on an empty span.
  if (rows.empty()) return staging;
  take_rows(file, std::span(rows).subspan(1), kColumns, [&](const CsvRow& row) {
    const std::vector<std::string>& cell = row.cells;
    const Vec3 position{number(cell[4]), number(cell[5]), number(cell[6])};
    const Vec3 rotation{number(cell[7]), number(cell[8]), number(cell[9])};
    const bool secondary_characters = truth(cell[10]);
    // Filled by position, so the order here must follow the members of StagingRow.
    staging.push_back(
        {cell[0], cell[1], cell[2], cell[3], position, rotation, secondary_characters, cell[11], cell[12]});
  });
  return staging;
}

std::vector<CastEntry> cast_of(const StagingRow& row) {
  std::vector<CastEntry> cast;
  for (const std::string& entry : text::split(row.Animation_Tracks, ";")) {
    if (entry.empty()) continue;
    const std::vector<std::string> parts = text::split(entry, "-");
    // "Rilo-2" gives "Rilo" and 2, "Rilo" alone gives 0, and in "Rilo-2-5" the last part is
    // ignored.
    cast.push_back({parts[0], parts.size() > 1 ? text::parse_int(parts[1]).value_or(0) : 0});
  }
  return cast;
}

}  // namespace rilobix
