#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lesson_scene/dictionary/records.h"

namespace rilobix::Pictionary {

// Where a dictionary table has what, from 0.
struct Columns {
  // Moves the columns that the header names; the others stay where they were.
  void AssignColumnsIndexes(const std::vector<std::string>& header);
  // The cells that a row needs.
  std::size_t count() const;
  bool isLineAWord(const std::vector<std::string>& row) const;
  static bool isLineEmpty(const std::vector<std::string>& row);

  std::size_t themeEnIndex = 0;
  std::size_t themeFrIndex = 1;
  std::size_t articleEnIndex = 2;
  std::size_t wordEnIndex = 3;
  std::size_t articleFrIndex = 4;
  std::size_t genderIndex = 5;
  std::size_t wordFrIndex = 6;
  std::size_t typeIndex = 7;
  std::size_t wordIdIndex = 8;
  std::size_t exampleIndex = 10;
  std::size_t imageIndex = 11;
  std::size_t audioFileIndex = 0;
};

// The themes of a dictionary table, with the forms of its verbs and the pictures and sounds that exist among
// the assets, or else that `media` gives. A variant without a picture is left out, and a short row is logged
// and skipped. The column positions that a header gives stay in force for the tables imported after it.
//
// The verb table has no header: form, anything, infinitive.
std::vector<Theme> import_dictionary(const TextAsset& table, const TextAsset* verbs, const DicoMedia* media);

}  // namespace rilobix::Pictionary
