/*
 * Fills and drives the popup that shows one variant of a word. ShowWordPopUp sets up the gender
 * buttons and ends in SelectWordVariantInPopUp, which those buttons also call and which refreshes
 * the texts, picture, sound and gender marks. currentWordInPopup remembers the selection for later
 * clicks. showFontStyleModifications starts as false for a newly shown word, is flipped by a click
 * on the word, and is cleared on closing.
 */
#include "core/lesson/lesson_driver.h"
#include "core/lesson/pause_menu.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/assets.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "lesson_scene/dictionary/dictionary_screen.h"

namespace rilobix {

using namespace Pictionary;

std::map<Gender, Ref<Object>> DicoMenuScript::gender_buttons() const {
  return {{Gender::Male, wordPopupMaleButton},
          {Gender::Female, wordPopUpFemaleButton},
          {Gender::Plural, wordPopupPluralButton}};
}

void DicoMenuScript::ShowWordPopUp(const Word* word, const wordVariant* variant) {
  // A word without variants leaves the popup as it was; the fallback to the first variant below
  // needs at least one.
  if (!word || word->variants.empty()) return;
  showFontStyleModifications = false;
  currentWordInPopup.first = *word;
  for (const auto& [gender, button] : gender_buttons()) {
    const wordVariant* first = word->variant_of(gender);
    button->set_active(first != nullptr);
    if (!first) continue;
    // The handler holds its own copy of the variant, because a click may come long after the
    // pointers passed in have gone.
    button->in_children<Button>()->clicked.set(*this,
                                               [this, chosen = *first] { SelectWordVariantInPopUp(chosen); });
  }
  SelectWordVariantInPopUp(variant ? *variant : word->variants.front());
}

void DicoMenuScript::SelectWordVariantInPopUp(const wordVariant& variant) {
  log::info("selected variant pop up!");
  currentWordInPopup.second = variant;
  WordPopup->set_active(true);
  offer_sound(variant.audioClip);
  wordImage->texture = picture(variant.image);
  show_french(*wordFrText, variant);
  langImage->sprite = language_logo();
  show_in(*wordEnText, variant.textEn, record().language);
  std::vector<std::string> examples;
  for (const std::string& example : variant.examples)
    examples.push_back(ApplyFontStyleModifications(example, *exampleText, showFontStyleModifications));
  exampleText->set_text(text::join(examples, "\n"));
  show_gender(variant.gender);
}

void DicoMenuScript::offer_sound(const std::string& id) {
  // Inactive buttons are included because this method hides the button itself when a variant has
  // no sound, and must find it again for the next one.
  const auto button = wordImage->object().parent()->in_children<Button>(Inactive::include);
  const auto clip = id.empty() ? nullptr : assets().load<AudioClip>(id);
  button->object().set_active(clip != nullptr);
  for (const auto& each : button->object().all_in_children<Button>(Inactive::include))
    each->clicked.set(*this, [this, clip] { PlayAudio(clip, true); });
}

void DicoMenuScript::show_gender(Gender shown) {
  for (const auto& [gender, button] : gender_buttons()) {
    // Relies on the order of the button's children: the first is shown on the selected gender's
    // button, the second on the others.
    button->child(0).set_active(gender == shown);
    button->child(1).set_active(gender != shown);
  }
  // Picked by the number of the Gender value, so the order here must follow that enumeration, with
  // the empty entry for None.
  const std::shared_ptr<Texture> symbols[] = {nullptr, maleSymbol, femaleSymbol, pluralSymbol};
  genderImage->object().set_active(shown != Gender::None);
  genderImage->sprite = symbols[static_cast<int>(shown)];
  genderImage->color = shown == Gender::Plural ? kBlue : kWhite;
}

void DicoMenuScript::PlayAudio(std::shared_ptr<AudioClip> clip, bool forcePlay) {
  const auto source = WordPopup->get<AudioSource>();
  // Read before the clip is replaced, so that it tells whether the previous sound was still
  // playing. Without forcePlay, a source that is playing gets the new clip but no new call to
  // play().
  const bool plays = forcePlay || !source->is_playing();
  source->set_clip(std::move(clip));
  if (plays) source->play();
}

// Redraws the French text alone; the examples read the flag when a variant is selected.
void DicoMenuScript::OnClickPictionaryWordInPopup() {
  showFontStyleModifications = !showFontStyleModifications;
  show_french(*wordFrText, currentWordInPopup.second);
}

void DicoMenuScript::OnPopUpCloseClick() {
  const bool in_pause_menu = pauseMenuScript && pauseMenuScript->object().active();
  // With the pause menu open the lesson stays paused, or it would run on behind the menu.
  if (const auto lesson = LessonDriver::current(); lesson && !in_pause_menu) lesson->resume();
  WordPopup->set_active(false);
  showFontStyleModifications = false;
}

}  // namespace rilobix
