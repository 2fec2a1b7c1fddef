#include "core/languages/label_translator.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

bool same_language(const Language& a, const Language& b) {
  return a && b && text::equal_ignoring_case(text::trim(a->identifier), text::trim(b->identifier));
}

// The record that the entry's key names, or all the dialects of that language.
std::vector<Language> languages_named(const Node& entry) {
  // A dictionary asks hundreds of times, and listing a folder is slow.
  struct Listing {
    std::vector<Language> all = assets().load_all<LanguageAsset>("languages");
  };
  std::vector<Language> found = service<Listing>().all;
  std::erase_if(found,
                [&](const Language& each) { return !(each->name + "-").starts_with(entry.key() + "-"); });
  if (found.empty()) entry.fail(fmt::format("there is no language \"{}\"", entry.key()));
  return found;
}

}  // namespace

template <>
struct Value<Translation> : CopiedAsItIs<Translation> {
  static void read(Translation& value, const Node& node, ReadContext&) {
    for (const Node& entry : node.entries()) {
      if (&entry == &node.entries().front()) value.orgExpression = entry.as_text();
      if (entry.key() == "key") continue;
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

std::string Extensions::FindTranslationForAnyLanguage(std::span<const Translation> dictionary,
                                                      const Expression& expression, const Language& target) {
  for (const Translation& entry : dictionary) {
    if (!entry.HasExpression(expression.expression, expression.lang)) continue;
    return entry.orgExpression.empty() ? "" : entry.FindExpression(target).value_or("");
  }
  return "";
}

void LabelsTranslotor::describe(Type<LabelsTranslotor>& type) {
  type.field("defaultLanguage", &LabelsTranslotor::defaultLanguage)
      .field("dictionnary", &LabelsTranslotor::dictionnary)
      .operation("Init", &LabelsTranslotor::Init)
      .operation("TranslateCurrentScene", &LabelsTranslotor::TranslateCurrentScene);
}

Ref<LabelsTranslotor> LabelsTranslotor::self() { return service<Ref<LabelsTranslotor>>(); }

void LabelsTranslotor::on_create() {
  if (!self()) service<Ref<LabelsTranslotor>>() = this;
}

void LabelsTranslotor::Init() { TranslateCurrentScene(LanguageSettings::actualLanguage()); }

void LabelsTranslotor::TranslateCurrentScene(Language target) {
  actualLanguage = std::move(target);
  for (const Ref<Label>& label : find_components<Label>(Inactive::include)) {
    const std::string translated = Extensions::FindTranslationForAnyLanguage(
        dictionnary, {defaultLanguage, label->text()}, actualLanguage);
    if (translated.empty()) continue;
    label->set_text(translated);
    log::info("--translation found!  {}", translated);
  }
}

}  // namespace rilobix
