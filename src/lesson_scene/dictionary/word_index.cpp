#include "lesson_scene/dictionary/word_index.h"

#include <algorithm>

#include "engine/base/text.h"
#include "lesson_scene/dictionary/marks.h"

namespace rilobix::Pictionary {
namespace {

std::string squeezed(std::string_view text) {
  std::string key = text::lower(text);
  std::erase_if(key, [](char c) { return c == ' ' || c == '\n'; });
  return key;
}

std::string form_of(std::string_view text) { return RemoveFontStyleChars(key_of(text)); }

// A comma or a period may follow any word but the text's first.
bool has_word(std::string_view text, std::string_view word) {
  if (word.empty()) return false;
  for (std::size_t at = text.find(word); at != text.npos; at = text.find(word, at + 1)) {
    const char next = at + word.size() < text.size() ? text[at + word.size()] : ' ';
    if (at == 0 ? next == ' ' : text[at - 1] == ' ' && (next == ' ' || next == ',' || next == '.'))
      return true;
  }
  return false;
}

}  // namespace

WordIndex::WordIndex(std::shared_ptr<const LangDic> dictionary) : dictionary_(std::move(dictionary)) {
  for (const Theme& theme : dictionary_->themes) {
    for (const Word& word : theme.words) {
      for (const wordVariant& variant : word.variants) {
        Entry entry{&variant,
                    squeezed(RemoveFontStyleChars(variant.textFr)),
                    squeezed(RemoveFontStyleChars(variant.textEn)),
                    {form_of(variant.textFr)}};
        for (const std::string& form : variant.alternativeTexts) entry.forms.push_back(form_of(form));
        by_id_.push_back(entries_.size());
        entries_.push_back(std::move(entry));
      }
    }
  }
  std::ranges::stable_sort(by_id_, [this](std::size_t a, std::size_t b) {
    return text::collate(entries_[a].variant->id, entries_[b].variant->id) < 0;
  });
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
    if (text::contains(entry.french, key) || text::contains(entry.translation, key))
      found.push_back(entry.variant);
  }
  return found;
}

Variants WordIndex::occurring_in(std::string_view text) const {
  const std::string words = text::lower(text::replace(text::replace(text, "  ", " "), "\n", " "));
  Variants found;
  for (const std::size_t index : by_id_) {
    const Entry& entry = entries_[index];
    if (std::ranges::any_of(entry.forms, [&](const std::string& form) { return has_word(words, form); }))
      found.push_back(entry.variant);
  }
  return found;
}

Variants matching_in_theme(const LangDic& dictionary, std::string_view theme_name, std::string_view query) {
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
