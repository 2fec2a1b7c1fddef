/*
 * Finds dictionary words in a text by comparing both as decoded characters with blanks around
 * them. locate_words lists the hits of the French texts before those of the alternative forms, and
 * keep_longest relies on that order when lengths are equal.
 */
#include "lesson_scene/dictionary/word_links.h"

#include <algorithm>
#include <set>

#include "engine/base/text.h"
#include "lesson_scene/dictionary/marks.h"

namespace rilobix::Pictionary {
namespace {

// Between two blanks, and with blanks for its punctuation, so that every word has a blank on both sides.
std::u32string padded(std::string_view text) {
  constexpr std::u32string_view kSeparators = U"(),?!.:;'\"\n";
  std::u32string characters = U' ' + text::decode(text) + U' ';
  // One character replaces one character, so positions in the text do not shift.
  std::ranges::replace_if(
      characters, [&](char32_t c) { return kSeparators.find(c) != kSeparators.npos; }, U' ');
  return characters;
}

}  // namespace

std::vector<WordCooardinates> locate_words(std::string_view text, const Variants& candidates) {
  const std::u32string searched = padded(text);
  std::vector<WordCooardinates> found;
  const auto locate = [&](std::string_view form, const wordVariant& variant) {
    const std::u32string word = padded(text::trim(letters_of(form)));
    const int length = static_cast<int>(word.size()) - 2;
    if (length == 0) return;
    // The blank added before the text and the one before the word cancel out, so the hit is the
    // word's own position: "chat" in "un chat" gives 3. The next search starts on the blank after
    // the word, since that blank may also precede the next one: "chat chat" gives 0 and 5.
    for (auto at = searched.find(word); at != searched.npos; at = searched.find(word, at + length + 1))
      found.push_back({static_cast<int>(at), length, variant});
  };
  for (const wordVariant* variant : candidates) locate(variant->textFr, *variant);
  for (const wordVariant* variant : candidates) {
    for (const std::string& form : variant->alternativeTexts) locate(form, *variant);
  }
  return found;
}

void keep_longest(std::vector<WordCooardinates>& words) {
  // Stable, so of two equally long hits at one start the one found first stays.
  std::ranges::stable_sort(words, std::greater(), &WordCooardinates::endIndex);
  std::set<int> starts;
  std::erase_if(words, [&](const WordCooardinates& word) { return !starts.insert(word.startIndex).second; });
}

}  // namespace rilobix::Pictionary
