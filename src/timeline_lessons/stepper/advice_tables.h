#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lesson/lesson_data.h"

namespace rilobix {

// For tables that pair a lesson's questions with the steps that teach them.

// Between double quotes the separator is ordinary text, and two double quotes give one.
std::vector<std::string> SmartSplit(std::string_view line, char separator = ',');

bool checkIfDuplicateArrayReponses(std::vector<std::string> texts);

// Both read Assets/test.csv under the working directory, and throw without it. The first takes each line as
// an answer and its question; the second gives the cells of the lines, two lines at a time.
std::vector<Foo> readCSV2();
std::vector<std::vector<std::string>> readCSV();

}  // namespace rilobix
