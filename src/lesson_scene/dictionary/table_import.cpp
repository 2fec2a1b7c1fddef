/*
 * Builds the themes, words and variants of a dictionary from a CSV table, then adds verb forms
 * from a second one. The header line settles which column holds what, and must be read before any
 * row, since both the number of cells asked of a row and all later access depend on it. Rows are
 * then gathered by theme, and within a theme by the text of the identifier column, each group
 * giving one word. The column positions live in the lesson scene's state, not in the result.
 */
#include "lesson_scene/dictionary/table_import.h"

#include <algorithm>
#include <map>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/scene/assets.h"
#include "lesson_scene/dictionary/marks.h"
#include "lesson_scene/lesson_scene_state.h"
#include "lesson_scene/tables/csv.h"

namespace rilobix::Pictionary {
namespace {

using Cells = std::vector<std::string>;

// Ties a member of Columns to the header texts that select it. The names have to be in lower case
// and without spaces, because header cells are brought to that form before the comparison. With
// may_be_longer, a cell need only contain the name: "Nom Fichier" becomes "nomfichier" and matches
// "fichier".
struct Heading {
  std::size_t Columns::*column;
  std::vector<std::string_view> names;
  bool may_be_longer = false;
};

const Heading kHeadings[] = {
    {&Columns::themeEnIndex, {"thèmeen", "thémeen", "themeen"}},
    {&Columns::themeFrIndex, {"thèmefr", "thémefr", "themefr"}},
    {&Columns::articleEnIndex, {"gbrarticle"}},
    {&Columns::wordEnIndex, {"gbrword"}},
    {&Columns::articleFrIndex, {"frarticle"}},
    {&Columns::genderIndex, {"gender"}},
    {&Columns::wordFrIndex, {"frword", "mot"}},
    {&Columns::typeIndex, {"nature"}},
    {&Columns::wordIdIndex, {"identifier"}, true},
    {&Columns::exampleIndex, {"phrase"}, true},
    {&Columns::imageIndex, {"fichier"}, true},
    {&Columns::audioFileIndex, {"audio"}, true},
};

// In the order in which each text of that column first appears.
std::vector<std::vector<Cells>> group_by(const std::vector<Cells>& rows, std::size_t column) {
  std::vector<std::vector<Cells>> groups;
  std::map<std::string, std::size_t> places;
  for (const Cells& row : rows) {
    // For a text seen before, emplace changes nothing and gives the earlier place. Rows with b, a,
    // b thus give two groups: both b rows, then the a row. Texts are compared as written, without
    // key_of.
    const auto [place, is_new] = places.emplace(row[column], groups.size());
    if (is_new) groups.emplace_back();
    groups[place->second].push_back(row);
  }
  return groups;
}

// Later code indexes the cells without checking, so cell_count has to cover the highest column
// that it uses.
std::vector<Cells> complete_rows(const TextAsset& table, std::span<const CsvRow> rows,
                                 std::size_t cell_count) {
  std::vector<Cells> kept;
  take_rows(table.file, rows, cell_count, [&](const CsvRow& row) { kept.push_back(row.cells); });
  return kept;
}

// The id in the cell when there is such an asset, or else the fallback.
template <class T>
std::string attached(const std::string& cell, std::string fallback = "") {
  const std::string id = text::trim(cell);
  return !id.empty() && assets().locate(id, T::kExtensions) ? id : fallback;
}

// The plural is tested first, so a row with the article "les" is Plural even when its gender cell
// says "male".
Gender gender_of(const std::string& article, const std::string& cell) {
  const std::string gender = key_of(cell);
  if (key_of(article) == "des" || key_of(article) == "les" || gender == "plural") return Gender::Plural;
  return gender == "male" ? Gender::Male : gender == "female" ? Gender::Female : Gender::None;
}

// Needs at least one row. The word's id is the French text of the first row, not the identifier
// that grouped them, and its variants share it. The result may have no variants, which the caller
// has to check.
Word word_of(const std::vector<Cells>& rows, const Columns& at, const DicoMedia& media) {
  Word word{.id = rows.front()[at.wordFrIndex]};
  for (const Cells& row : rows) {
    const std::string& french = row[at.wordFrIndex];
    wordVariant variant{.textFr = french,
                        .id = word.id,
                        .textEn = row[at.wordEnIndex],
                        .articleFr = row[at.articleFrIndex],
                        .articleEN = row[at.articleEnIndex],
                        .gender = gender_of(row[at.articleFrIndex], row[at.genderIndex]),
                        .imagePath = row[at.imageIndex],
                        .image = attached<Texture>(row[at.imageIndex], media.GetImage(french)),
                        .audioClip = attached<AudioClip>(row[at.audioFileIndex], media.GetAudio(french)),
                        .examples = {row[at.exampleIndex]},
                        .type = row[at.typeIndex]};
    // A picture found through the media is not enough by itself: the row's own image cell must
    // also hold something.
    if (variant.image.empty() || variant.imagePath.empty()) {
      log::warning("the dictionary leaves out \"{}\", which has no picture", french);
    } else {
      word.variants.push_back(std::move(variant));
    }
  }
  return word;
}

std::vector<Word> words_of(const Theme& theme, const std::vector<Cells>& rows, const Columns& at,
                           const DicoMedia& media) {
  std::vector<Cells> own;
  // The theme's name is already in its key_of form, so only the row's cell is folded here.
  std::ranges::copy_if(rows, std::back_inserter(own),
                       [&](const Cells& row) { return key_of(row[at.themeFrIndex]) == theme.themeFr; });
  std::vector<Word> words;
  for (std::vector<Cells>& group : group_by(own, at.wordIdIndex)) {
    // Dropped before word_of, which takes the word's id from the first row left.
    std::erase_if(group, [&](const Cells& row) { return !at.isLineAWord(row); });
    if (group.empty()) continue;
    // No word without variants is kept; attach_verb_forms relies on this when it takes the first
    // variant.
    if (Word word = word_of(group, at, media); !word.variants.empty()) words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

// The first header cell that matches gives the position: "GBR Word" in the fourth cell sets
// wordEnIndex to 3. A heading that matches no cell leaves its column at the value it had.
void Columns::AssignColumnsIndexes(const std::vector<std::string>& header) {
  for (const Heading& heading : kHeadings) {
    const auto found = std::ranges::find_if(header, [&](const std::string& cell) {
      const std::string key = text::replace(key_of(cell), " ", "");
      return std::ranges::any_of(heading.names, [&](std::string_view name) {
        return heading.may_be_longer ? text::contains(key, name) : key == name;
      });
    });
    if (found != header.end()) this->*heading.column = found - header.begin();
  }
}

// The cells a row needs for every column to be within it: a highest position of 11 gives 12.
std::size_t Columns::count() const {
  std::size_t last = 0;
  for (const Heading& heading : kHeadings) last = std::max(last, this->*heading.column);
  return last + 1;
}

// Throws std::out_of_range when the row is too short to have the French word's column.
bool Columns::isLineAWord(const std::vector<std::string>& row) const {
  return !text::trim(row.at(wordFrIndex)).empty();
}

bool Columns::isLineEmpty(const std::vector<std::string>& row) {
  return text::trim(text::join(row, "")).empty();
}

namespace {

std::vector<Theme> import_themes(const TextAsset& table, const DicoMedia& media, Columns& columns) {
  const std::vector<CsvRow> lines = read_csv(table.text, CsvQuotes::grouping);
  if (lines.empty()) return {};
  columns.AssignColumnsIndexes(lines.front().cells);
  // Skips the header line; there is one, since an empty table has returned above.
  const std::vector<Cells> rows = complete_rows(table, std::span(lines).subspan(1), columns.count());
  const auto english_name = [&](const Cells& row) { return key_of(row[columns.themeEnIndex]); };

  std::vector<Theme> themes;
  for (const Cells& row : rows) {
    Theme theme{.themeEn = english_name(row), .themeFr = key_of(row[columns.themeFrIndex])};
    const auto is_same = [&](const Theme& other) {
      return other.themeEn == theme.themeEn && other.themeFr == theme.themeFr;
    };
    // A theme is known by its English and French names together. Testing for repeats before
    // words_of means the rows are searched once for each theme, not once for each of its rows.
    if (theme.themeEn.empty() || std::ranges::any_of(themes, is_same)) continue;
    theme.words = words_of(theme, rows, columns, media);
    log::debug("theme: {}", theme.themeEn);
    // The search cannot miss, as the name came from one of these rows by the same function. It
    // stops at the first row with that English name.
    theme.imagePath = (*std::ranges::find(rows, theme.themeEn, english_name))[columns.imageIndex];
    theme.logo = attached<Texture>(theme.imagePath);
    log::debug("theme: {} & logo: {}", theme.themeEn, theme.imagePath);
    themes.push_back(std::move(theme));
  }
  return themes;
}

// All lines are taken, with no header set apart. Rows with "vais" and "va" in the first cell and
// "aller" in the third add both forms, in that order, to the verb "aller".
void attach_verb_forms(std::vector<Theme>& themes, const TextAsset& verbs) {
  constexpr std::size_t kForm = 0, kInfinitive = 2;
  const auto rows = complete_rows(verbs, read_csv(verbs.text, CsvQuotes::grouping), kInfinitive + 1);
  std::map<std::string, std::vector<Cells>> by_infinitive;
  for (const auto& group : group_by(rows, kInfinitive))
    by_infinitive[key_of(group.front()[kInfinitive])] = group;

  for (Theme& theme : themes) {
    for (Word& word : theme.words) {
      // The id comes from a French cell and may hold marks, so they are removed to meet the plain
      // infinitive.
      const auto found = by_infinitive.find(RemoveFontStyleChars(key_of(word.id)));
      wordVariant& verb = word.variants.front();
      // Only the first variant is tested and receives forms, so a noun spelled like an infinitive
      // stays as it is.
      if (found == by_infinitive.end() || !verb.is_verb()) continue;
      log::debug("**found verb: {} & variants count #{}", found->first, found->second.size());
      for (const Cells& row : found->second) verb.alternativeTexts.push_back(row[kForm]);
    }
  }
}

}  // namespace

// Without media, an empty one stands in, so that its searches give empty fallbacks. The verbs come
// last because they are matched against finished words.
std::vector<Theme> import_dictionary(const TextAsset& table, const TextAsset* verbs, const DicoMedia* media) {
  std::vector<Theme> themes =
      import_themes(table, media ? *media : DicoMedia(), lesson_scene_state().dictionary_columns);
  if (verbs) attach_verb_forms(themes, *verbs);
  return themes;
}

}  // namespace rilobix::Pictionary
