#include "core/languages/translated_label.h"

#include <algorithm>

#include "core/languages/label_translator.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

std::string translated(const std::string& authored) {
  const auto translator = LabelsTranslotor::self();
  if (!translator) return authored;
  const auto entry = std::ranges::find(translator->dictionnary, authored, &Translation::orgExpression);
  if (entry == translator->dictionnary.end()) return authored;
  return entry->FindExpression(translator->actualLanguage)
      .value_or(entry->FindExpression(translator->defaultLanguage).value_or(authored));
}

}  // namespace

void TranslatedLabel::show_all_in(const Language& language) {
  if (const auto translator = LabelsTranslotor::self()) translator->actualLanguage = language;
  for (const auto& each : find_components<TranslatedLabel>(Inactive::include)) each->refresh();
}

void TranslatedLabel::write(Label& label, std::string authored) {
  const auto keeper = label.object().get<TranslatedLabel>();
  if (!keeper) return label.set_text(authored);
  keeper->authored_ = std::move(authored);
  keeper->refresh();
}

void TranslatedLabel::refresh() {
  Label& label = *object().get<Label>();
  if (!authored_) authored_ = label.text();
  label.set_text(translated(*authored_));
}

}  // namespace rilobix
