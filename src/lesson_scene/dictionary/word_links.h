#pragma once

#include <string_view>
#include <vector>

#include "lesson_scene/dictionary/records.h"

namespace rilobix::Pictionary {

// A variant where it stands in a text, counted in characters.
struct WordCooardinates {
  int startIndex = 0;
  int endIndex = 0;  // the length, despite its name
  wordVariant variant;
};

// Every place where a candidate, or another form of it, is a whole word of the text. Case counts.
std::vector<WordCooardinates> locate_words(std::string_view text, const Variants& candidates);

// Keeps the longest word of each start, and orders them from the longest to the shortest.
void keep_longest(std::vector<WordCooardinates>& words);

}  // namespace rilobix::Pictionary
