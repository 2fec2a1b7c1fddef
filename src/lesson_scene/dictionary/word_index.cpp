/*
 * Answers searches over a dictionary's variants from keys that are normalised once, when the index
 * is built. Both constructors walk themes, words and variants in the same table order, so a
 * position in entries_ means the same variant either way, and by_id_ lists those positions sorted
 * by id. What made() returns can be passed to the second constructor, which checks it against the
 * dictionary instead of computing it again. Entries hold raw pointers into the dictionary, which
 * dictionary_ keeps alive. matching_in_theme works without an index and walks the dictionary
 * itself.
 */
#include "lesson_scene/dictionary/word_index.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/text.h"
#include "lesson_scene/dictionary/marks.h"

namespace rilobix::Pictionary {
namespace {

// Dropping blanks and line breaks lets a query match across them: "le ch" becomes "lech", which
// occurs in the "lechat" made from "Le Chat".
std::string squeezed(std::string_view text) {
  std::string key = text::lower(text);
  std::erase_if(key, [](char c) { return c == ' ' || c == '\n'; });
  return key;
}

std::string form_of(std::string_view text) { return RemoveFontStyleChars(key_of(text)); }

// A comma or a period may follow any word but the text's first.
bool has_word(std::string_view text, std::string_view word) {
  // find would report an empty word at every position, so a variant with an empty form could count
  // as present.
  if (word.empty()) return false;
  for (std::size_t at = text.find(word); at != text.npos; at = text.find(word, at + 1)) {
    const char next = at + word.size() < text.size() ? text[at + word.size()] : ' ';
    // In "le chat, la souris", "chat" is found at 3 with a blank before it and a comma after it.
    // In "achat" the hit at 1 fails because of the "a" before it, and the search goes on one
    // character later.
    if (at == 0 ? next == ' ' : text[at - 1] == ' ' && (next == ' ' || next == ',' || next == '.'))
      return true;
  }
  return false;
}

template <class Each>
void for_each_variant(const LangDic& dictionary, const Each& each) {
  for (const Theme& theme : dictionary.themes) {
    for (const Word& word : theme.words) {
      for (const wordVariant& variant : word.variants) each(variant);
    }
  }
}

}  // namespace

WordIndex::WordIndex(std::shared_ptr<const LangDic> dictionary) : dictionary_(std::move(dictionary)) {
  for_each_variant(*dictionary_, [this](const wordVariant& variant) {
    Entry entry{&variant,
                {squeezed(RemoveFontStyleChars(variant.textFr)),
                 squeezed(RemoveFontStyleChars(variant.textEn)),
                 {form_of(variant.textFr)}}};
    for (const std::string& form : variant.alternativeTexts) entry.keys.forms.push_back(form_of(form));
    // Taken before the entry is added, so the number is that entry's own position.
    by_id_.push_back(entries_.size());
    entries_.push_back(std::move(entry));
  });
  // Stable, so variants that share an id stay in table order.
  std::ranges::stable_sort(by_id_, [this](std::size_t a, std::size_t b) {
    return text::collate(entries_[a].variant->id, entries_[b].variant->id) < 0;
  });
}

WordIndex::WordIndex(std::shared_ptr<const LangDic> dictionary, Made made)
    : dictionary_(std::move(dictionary)), by_id_(std::move(made.by_id)) {
  for_each_variant(*dictionary_, [&](const wordVariant& variant) {
    // Checked before the keys are read, so that a short list ends in an error and not in a read
    // past its end. Moving keys out leaves the list's size as it was, and the check for surplus
    // keys below relies on that.
    if (entries_.size() == made.keys.size()) throw Error("the index has fewer variants than its dictionary");
    entries_.push_back({&variant, std::move(made.keys[entries_.size()])});
  });
  std::vector<bool> placed(entries_.size());
  if (entries_.size() != made.keys.size() || by_id_.size() != entries_.size())
    throw Error("the index has more variants than its dictionary");
  // With the counts equal, a list without repeats or positions out of range must name each variant
  // once. For three variants {2, 0, 1} passes, while {0, 0, 1} throws at the second 0.
  for (const std::uint32_t index : by_id_) {
    if (index >= placed.size() || placed[index]) throw Error("the index's order is not one of its variants");
    placed[index] = true;
  }
}

WordIndex::Made WordIndex::made() const {
  Made made{.by_id = by_id_};
  for (const Entry& entry : entries_) made.keys.push_back(entry.keys);
  return made;
}

Variants WordIndex::variants() const {
  Variants all;
  for (const std::size_t index : by_id_) all.push_back(entries_[index].variant);
  return all;
}

Variants WordIndex::matching(std::string_view query) const {
  const std::string key = squeezed(query);
  Variants found;
  for (const Entry& entry : entries_) {
    if (text::contains(entry.keys.french, key) || text::contains(entry.keys.translation, key))
      found.push_back(entry.variant);
  }
  return found;
}

Variants WordIndex::occurring_in(std::string_view text) const {
  const std::string words = text::lower(text::replace(text::replace(text, "  ", " "), "\n", " "));
  Variants found;
  for (const std::size_t index : by_id_) {
    const Entry& entry = entries_[index];
    if (std::ranges::any_of(entry.keys.forms, [&](const std::string& form) { return has_word(words, form); }))
      found.push_back(entry.variant);
  }
  return found;
}

Variants matching_in_theme(const LangDic& dictionary, std::string_view theme_name, std::string_view query) {
  // The theme's name is compared without case or blanks, but the query below is taken as written.
  const auto theme = std::ranges::find_if(dictionary.themes, [key = squeezed(theme_name)](const Theme& each) {
    return text::contains(squeezed(each.themeEn), key) || text::contains(squeezed(each.themeFr), key);
  });
  Variants found;
  if (theme == dictionary.themes.end()) return found;
  const auto has_query = [&](const std::string& text) {
    return text::contains(RemoveFontStyleChars(text), query);
  };
  for (const Word& word : theme->words) {
    for (const wordVariant& variant : word.variants) {
      if (has_query(variant.textFr) || has_query(variant.textEn)) found.push_back(&variant);
    }
  }
  return found;
}

}  // namespace rilobix::Pictionary
