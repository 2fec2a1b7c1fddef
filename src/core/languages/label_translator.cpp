/*
 * Translates labels and single texts through a dictionary of Translation entries. Reading a scene
 * file fills the entries and expands each language name to its records; `entry_for` then finds an
 * entry by its text, and the entry gives the expression in the target language. LabelsTranslotor
 * does this for the labels of the loaded scenes or for one authored text. `dictionary_rows` takes
 * the same rows straight from the prefab's file, without the component.
 */
#include "core/languages/label_translator.h"

#include <algorithm>

#include "core/core_state.h"
#include "core/languages/language_registry.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/single.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

// The dictionary's prefab, and the names of the fields that are read from its file before anything loads.
constexpr std::string_view kDictionaryPrefab = "prefabs/Localization";
// `describe` and `dictionary_rows` share these two names, so the component and the raw file are
// read by one spelling. A changed value has to match the prefab's file.
constexpr const char* kDefaultLanguage = "defaultLanguage";
constexpr const char* kDictionary = "dictionnary";
constexpr std::string_view kRowKey = "key";

// A missing language equals nothing, not even another missing one, so a null target finds no
// expression.
bool same_language(const Language& a, const Language& b) {
  return a && b && text::equal_ignoring_case(text::trim(a->identifier), text::trim(b->identifier));
}

// The record that the entry's key names, or all the dialects of that language.
std::vector<Language> languages_named(const Node& entry) {
  std::optional<std::vector<Language>>& records = core_state().language_records;
  if (!records) records = assets().load_all<LanguageAsset>("languages");
  // A copy, since the filter below would otherwise remove records from the shared list that later
  // entries still need.
  std::vector<Language> found = *records;
  std::erase_if(found, [&](const Language& each) { return !is_entry_in(entry.key(), each->name); });
  if (found.empty()) entry.fail(fmt::format("there is no language \"{}\"", entry.key()));
  return found;
}

}  // namespace

template <>
struct Value<Translation> : CopiedAsItIs<Translation> {
  static void read(Translation& value, const Node& node, ReadContext&) {
    for (const Node& entry : node.entries()) {
      // The first entry, told by its address, gives the authored text even when it is `key`, which
      // then adds no expression. `{fr-FR: Suivant, ar: X}` sets "Suivant" as authored and adds X
      // once for each record that "ar" covers.
      if (&entry == &node.entries().front()) value.orgExpression = entry.as_text();
      if (entry.key() == kRowKey) continue;
      for (Language& language : languages_named(entry))
        value.expressions.push_back({std::move(language), entry.as_text()});
    }
  }
};

bool Translation::HasExpression(std::string_view label, const Language& language) const {
  return std::ranges::any_of(expressions, [&](const Expression& each) {
    return each.expression == label && same_language(each.lang, language);
  });
}

std::optional<std::string> Translation::FindExpression(const Language& language) const {
  for (const Expression& each : expressions) {
    if (same_language(each.lang, language)) return each.expression;
  }
  return std::nullopt;
}

namespace {

// `translated` counts keys, but the pass over a scene's labels does not, so a label that shows a
// bare key is left alone there.
enum class Keys { ignored, count };

// The entry that a label reading `text` takes: the first that has that text in `language` (or, where keys
// count, as its authored text), when that entry is in use.
const Translation* entry_for(std::span<const Translation> dictionary, std::string_view text,
                             const Language& language, Keys keys) {
  const auto names = [&](const Translation& entry) {
    return entry.HasExpression(text, language) || (keys == Keys::count && entry.orgExpression == text);
  };
  const auto entry = std::ranges::find_if(dictionary, names);
  // The search ends at the first match: when that entry has no authored text the result is null,
  // even if a later entry would fit.
  return entry == dictionary.end() || entry->orgExpression.empty() ? nullptr : &*entry;
}

}  // namespace

std::string Extensions::FindTranslationForAnyLanguage(std::span<const Translation> dictionary,
                                                      const Expression& expression, const Language& target) {
  const Translation* entry = entry_for(dictionary, expression.expression, expression.lang, Keys::ignored);
  return entry ? entry->FindExpression(target).value_or("") : "";
}

void LabelsTranslotor::describe(Type<LabelsTranslotor>& type) {
  type.field(kDefaultLanguage, &LabelsTranslotor::defaultLanguage)
      .field(kDictionary, &LabelsTranslotor::dictionnary)
      .operation("Init", &LabelsTranslotor::Init)
      .operation("TranslateCurrentScene", &LabelsTranslotor::TranslateCurrentScene);
}

Ref<LabelsTranslotor> LabelsTranslotor::self() { return kept_instance<LabelsTranslotor>(); }

void LabelsTranslotor::on_create() { keep_if_first(*this); }

std::string LabelsTranslotor::authored_text_in(std::string_view authored, const Language& target) const {
  return translated(authored, target).text;
}

Translated LabelsTranslotor::translated(std::string_view authored, const Language& target) const {
  const Translation* entry = entry_for(dictionnary, authored, defaultLanguage, Keys::count);
  // A text that the dictionary does not know, such as a name, may be in any language.
  if (!entry) return {std::string(authored), nullptr};
  for (const Language& language : {target, defaultLanguage}) {
    if (auto expression = entry->FindExpression(language)) return {std::move(*expression), language};
  }
  return {std::string(authored), nullptr};
}

void LabelsTranslotor::Init() { TranslateCurrentScene(LanguageSettings::actualLanguage()); }

void LabelsTranslotor::TranslateCurrentScene(Language target) {
  actualLanguage = std::move(target);
  for (const Ref<Label>& label : find_components<Label>(Inactive::include)) {
    const std::string translated = Extensions::FindTranslationForAnyLanguage(
        dictionnary, {defaultLanguage, label->text()}, actualLanguage);
    // An empty result means that there is no translation, and the label keeps its text instead of
    // being cleared.
    if (translated.empty()) continue;
    show_in(*label, translated, actualLanguage);
    log::info("--translation found!  {}", translated);
  }
}

Translated in_current_language(std::string_view authored) { return in_language(authored, ""); }

Translated in_language(std::string_view authored, std::string_view language) {
  const auto translator = LabelsTranslotor::self();
  if (!translator) return {std::string(authored)};
  const Language named = LanguageRegistry::named(language);
  return translator->translated(authored, named ? named : LanguageSettings::actualLanguage());
}

// The added "-" makes whole parts match. For the record "languages/ar-TU" the name is "ar-TU": the
// key "ar" fits, since "ar-TU-" starts with "ar-", but "a" does not. The key "ar-TU" does not fit
// a record "ar". Without a slash, npos + 1 wraps to 0 and the whole record is the name.
bool is_entry_in(std::string_view key, std::string_view record) {
  const std::string_view name = record.substr(record.rfind('/') + 1);
  return (std::string(name) + "-").starts_with(std::string(key) + "-");
}

std::vector<Wording> dictionary_rows(std::span<const std::string_view> keys, std::string_view language) {
  constexpr std::string_view kYaml[] = {".yaml"};
  const std::optional<AssetFile> file = assets().locate(kDictionaryPrefab, kYaml);
  if (!file) throw Error("{} is missing", kDictionaryPrefab);
  // `translator` and the entries picked below refer into `prefab`, so it has to live until the
  // last row is copied into a Wording.
  const Node prefab = file->yaml();
  const Node& translator = prefab.at(type_name(typeid(LabelsTranslotor)));
  const std::string& authored_in = translator.at(kDefaultLanguage).as_text();
  const auto row_keyed = [&](std::string_view key) -> Wording {
    for (const Node& row : translator.at(kDictionary).items()) {
      const Node* row_key = row.is_map() ? row.find(kRowKey) : nullptr;
      if (!row_key || row_key->as_text() != key) continue;
      const Node* learners = nullptr;
      const Node* authored = nullptr;
      for (const Node& entry : row.entries()) {
        if (entry.key() == kRowKey) continue;
        // The first fitting entry wins: for "ar-TU", an "ar" entry that is listed before an
        // "ar-TU" one is taken.
        if (!learners && !language.empty() && is_entry_in(entry.key(), language)) learners = &entry;
        if (!authored && is_entry_in(entry.key(), authored_in)) authored = &entry;
      }
      // A row with neither entry is passed over, so a later row with the same key can still serve
      // before the search fails.
      if (const Node* chosen = learners ? learners : authored) return {chosen->as_text(), chosen->key()};
    }
    throw Error("{} has no row \"{}\"", file->path.string(), key);
  };
  std::vector<Wording> found;
  // The results stand in the order of `keys`, one for each, duplicates included. One missing row
  // throws, and the caller gets none of them.
  for (const std::string_view key : keys) found.push_back(row_keyed(key));
  return found;
}

// The marks are invisible characters with a strong direction, so a line that opens with one takes
// its direction from the mark and not from its first letter. A right-to-left text of two lines
// gets two marks, one after the line break.
std::string with_direction_marks(const Translated& text) {
  constexpr std::string_view kLeftToRightMark = "\u200E";
  constexpr std::string_view kRightToLeftMark = "\u200F";
  const Direction direction = direction_of(text.language);
  if (direction == Direction::from_text || text.text.empty()) return text.text;
  const std::string_view mark = direction == Direction::right_to_left ? kRightToLeftMark : kLeftToRightMark;
  std::string marked;
  for (const std::string& line : text::split(text.text, "\n")) {
    // After the first line `marked` holds at least a mark, so a blank first line still gets its
    // line break.
    if (!marked.empty()) marked += '\n';
    marked += std::string(mark) + line;
  }
  return marked;
}

}  // namespace rilobix
