/*
 * Picks the record for the learner's language, has it read, and answers searches from it. A file
 * named after the language is taken at once; otherwise FillData begins to read the languages of
 * the unread records, and unchosen_language_ marks the choice as open until current() makes it.
 * Records, languages and indexes share one key, the position in dictionaryTextFiles. A position
 * that names no record, such as kNoRecord, leads to an empty record instead of a failure.
 */
#include <algorithm>

#include "core/learner/player.h"
#include "engine/base/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"
#include "lesson_scene/dictionary/dictionary_screen.h"
#include "lesson_scene/dictionary/marks.h"
#include "lesson_scene/dictionary/record_reading.h"
#include "lesson_scene/dictionary/table_import.h"

namespace rilobix {

using namespace Pictionary;

namespace {

constexpr int kNoRecord = -1;

std::string learner_language() {
  const auto player = Player::self();
  return player ? std::string(player->languageApp) : "";
}

}  // namespace

// A record whose file is named after the language is taken without reading it; otherwise their languages
// are read in turn.
int DicoMenuScript::index_for(std::string_view language_name) const {
  if (language_name.empty()) return kNoRecord;
  if (const int named = named_for(language_name); named != kNoRecord) return named;
  for (int index = 0; index < std::ssize(dictionaryTextFiles); ++index) {
    if (is_language(language_at(index), language_name)) return index;
  }
  return kNoRecord;
}

// Tries what is cheapest first: a language kept from before, then the record itself if it was
// taken up already or no reading of its language was begun, and last that reading. The reading is
// used once, then erased, and its result kept in languages_.
Language DicoMenuScript::language_at(int index) const {
  if (const auto known = languages_.find(index); known != languages_.end()) return known->second;
  const auto reading = language_readings_.find(index);
  if (reading == language_readings_.end() || !dictionaryTextFiles[index].is_unread()) {
    const auto& record = dictionaryTextFiles[index].get();
    return record ? record->language : nullptr;
  }
  const Language language = reading->second.language();
  language_readings_.erase(reading);
  return languages_[index] = language;
}

int DicoMenuScript::named_for(std::string_view language_name) const {
  for (int index = 0; index < std::ssize(dictionaryTextFiles); ++index) {
    if (dictionaryTextFiles[index].name() == language_name) return index;
  }
  return kNoRecord;
}

// Never null, so callers dereference it unchecked. Holding the result keeps the record alive even
// when an import replaces it in the list.
std::shared_ptr<const LangDic> DicoMenuScript::record_at(int index) const {
  static const auto kEmpty = std::make_shared<const LangDic>();
  const bool exists =
      index >= 0 && index < std::ssize(dictionaryTextFiles) && dictionaryTextFiles[index].get();
  return exists ? dictionaryTextFiles[index].get() : kEmpty;
}

const WordIndex& DicoMenuScript::index_at(int index) {
  auto record = record_at(index);  // first, since one read ahead comes with its index
  auto& made = indexes_[index];
  if (!made) made = std::make_shared<const WordIndex>(std::move(record));
  return *made;
}

void DicoMenuScript::ReadDataFromCsv() {
  // Were it still set, record() below would go through current(), choose again and begin a reading
  // on the other thread.
  unchosen_language_.clear();
  // When no record fits the learner, index_for gives -1 and the first record, 0, is imported
  // instead.
  currentLangIndex = std::max(index_for(learner_language()), 0);
  const auto table = assets().load<TextAsset>(record().csvFile);
  if (!table) return;
  // A copy is filled, because lists on the screen may still hold the old record and point into its
  // words.
  const auto imported = std::make_shared<LangDic>(record());
  imported->themes = import_dictionary(*table, assets().load<TextAsset>(verbsList).get(), media.get());
  dictionaryTextFiles[currentLangIndex] = {dictionaryTextFiles[currentLangIndex].id(), imported};
  // This index was made from the replaced record; index_at makes a new one when next asked.
  indexes_.erase(currentLangIndex);
}

void DicoMenuScript::FillData() {
  const std::string language = learner_language();
  unchosen_language_.clear();
  // With an empty language index_for finds nothing, so currentLangIndex stays as it was set and
  // that record is read ahead.
  if (language.empty() || named_for(language) != kNoRecord) {
    if (const int own = index_for(language); own != kNoRecord) currentLangIndex = own;
    begin_reading(currentLangIndex);
    return;
  }
  // Reading them in turn here would stand the lesson's load still for as long as they all take.
  unchosen_language_ = language;
  // FillData runs again with each Init and each reversed search, so languages that are known or
  // already being read are passed over.
  for (int index = 0; index < std::ssize(dictionaryTextFiles); ++index) {
    if (!dictionaryTextFiles[index].is_unread() || language_readings_.contains(index) ||
        languages_.contains(index))
      continue;
    if (const auto found = assets().locate(dictionaryTextFiles[index].id(), Assets::extensions<LangDic>()))
      language_readings_.emplace(index, *found);
  }
  choose_when_read();
}

void DicoMenuScript::choose_when_read() {
  // Each run ends in one of three ways: a search has made the choice meanwhile, all readings are
  // done and current() makes it, or the check is put off again. If no reading was begun, all_of
  // holds at once.
  call_after(0, [this] {
    if (unchosen_language_.empty()) return;
    if (std::ranges::all_of(language_readings_, [](const auto& reading) { return reading.second.done(); })) {
      current();
    } else {
      choose_when_read();
    }
  });
}

// The chosen record's own reading then begins here, on the thread of the records, where its ready form
// is read.
int DicoMenuScript::current() const {
  // The exchange empties unchosen_language_, so the choice is made once. If no record has the
  // language, currentLangIndex stays as it is.
  if (!unchosen_language_.empty()) {
    if (const int own = index_for(std::exchange(unchosen_language_, {})); own != kNoRecord)
      currentLangIndex = own;
    const_cast<DicoMenuScript*>(this)->begin_reading(currentLangIndex);
  }
  return currentLangIndex;
}

// on_create calls FillData as the lesson loads, so that its first search or subtitle line finds the record
// read.
void DicoMenuScript::begin_reading(int index) {
  if (index < 0 || index >= std::ssize(dictionaryTextFiles)) return;
  AssetOnDemand<LangDic>& file = dictionaryTextFiles[index];
  if (!file.is_unread()) return;
  // The reading may end after this component is gone, hence the Ref that is tested before the
  // index is stored.
  if (const auto found = assets().locate(file.id(), Assets::extensions<LangDic>()))
    file.read_ahead(read_ahead(*found, [self = Ref(*this), index](std::shared_ptr<const WordIndex> made) {
      if (self) self->indexes_.insert_or_assign(index, std::move(made));
    }));
}

// A null language searches the empty record.
Variants DicoMenuScript::SearchWordVariantsInAllThemes(std::string_view text, const Language& language) {
  return index_at(language ? index_for(language->identifier) : kNoRecord).matching(text);
}

Variants DicoMenuScript::SearchWordVariantsInTheme(std::string_view text, std::string_view theme,
                                                   const Language& language) const {
  return matching_in_theme(*record_at(language ? index_for(language->identifier) : kNoRecord), theme, text);
}

// FillData takes up the learner's present language first; if that leaves the choice open,
// current() makes it here without waiting for the next frame.
Variants DicoMenuScript::SearchWordVariantsInAllThemesReversed(std::string_view text) {
  FillData();
  return index_at(current()).occurring_in(text);
}

std::string DicoMenuScript::ApplyFontStyleModifications(std::string_view text, const Label& target,
                                                        bool apply) const {
  if (!apply) return hide_marks(text);
  log::warning("applying font style to word #{}", text);
  // The cast cuts the fraction off: a label of size 36 at a proportion of 0.7 gives 25.2, so
  // silent letters get size 25.
  const int silent_size = static_cast<int>(target.style().size * SilentLetterProportion);
  return show_marks(text, {silentLetterColor, laisonLettersColor, silent_size});
}

}  // namespace rilobix
