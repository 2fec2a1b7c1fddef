/*
 * Shows labels in the page's language, which may differ from the learner's while a choice is
 * previewed. Each refresh translates from the remembered authored text, not from what the label
 * shows now.
 */
#include "core/languages/translated_label.h"

#include "core/core_state.h"
#include "core/languages/label_translator.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

Language shown_language() {
  const Language& shown = core_state().shown_language;
  return shown ? shown : LanguageSettings::actualLanguage();
}

}  // namespace

void TranslatedLabel::show_all_in(const Language& language) {
  core_state().shown_language = language;
  // Inactive labels are included, so that hidden panels are already translated when they appear.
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
  // Taken only once, before the first translation overwrites the label; later refreshes would
  // otherwise read a translation as the source.
  if (!authored_) authored_ = label.text();
  const auto translator = LabelsTranslotor::self();
  const Translated shown =
      translator ? translator->translated(*authored_, shown_language()) : Translated{*authored_};
  show_in(label, shown.text, shown.language);
}

}  // namespace rilobix
