/*
 * Splits separated text into fields, finds repeated texts, and reads one CSV table from disk on
 * each call, as pairs or as rows.
 */
#include "timeline_lessons/stepper/advice_tables.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

namespace rilobix {

namespace {

std::filesystem::path table_file() { return std::filesystem::current_path() / "Assets" / "test.csv"; }

}  // namespace

std::vector<std::string> SmartSplit(std::string_view line, char separator) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t at = 0; at < line.size(); ++at) {
    // The pair is tested before the single mark, which would otherwise end the quoted text. The
    // field "say ""hi""" comes out as say "hi".
    if (quoted && line.substr(at, 2) == "\"\"") {
      fields.back() += line[at++];
    } else if (line[at] == '"') {
      quoted = !quoted;
    } else if (line[at] == separator && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += line[at];
    }
  }
  return fields;
}

// Sorting the function's own copy brings equal texts side by side and leaves the caller's order
// alone.
bool checkIfDuplicateArrayReponses(std::vector<std::string> texts) {
  std::ranges::sort(texts);
  return std::ranges::adjacent_find(texts) != texts.end();
}

std::vector<Foo> readCSV2() {
  std::vector<Foo> pairs;
  for (const std::string& line : text::lines(files::read(table_file()))) {
    const auto cells = text::split(line, ",");
    // A line with fewer than two cells is left out, and cells after the second are ignored.
    if (cells.size() > 1) pairs.push_back({cells[0], cells[1]});
  }
  return pairs;
}

std::vector<std::vector<std::string>> readCSV() {
  log::info("chemin : {}", table_file().string());
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : text::lines(files::read(table_file())))
    rows.push_back(text::split(line, ","));
  // Integer division drops an unpaired last row: 5 rows become 4.
  rows.resize(rows.size() / 2 * 2);
  return rows;
}

}  // namespace rilobix
