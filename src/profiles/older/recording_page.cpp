/*
 * Fills the recovery-question list when the page starts, and turns taps on one button into
 * alternating starts and stops of the recorder. A change in the list passes through
 * dropDownItemSelected to the live learner. The page's own flag, not the recorder, decides which
 * way a tap goes.
 */
#include "profiles/older/recording_page.h"

#include "engine/base/log.h"
#include "engine/scene/single.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "profiles/older/recovery_questions.h"
#include "progress/recorders/recording.h"

namespace rilobix {

void UIManager::describe(Type<UIManager>& type) {
  type.field("recorder", &UIManager::recorder)
      .field("RecButton", &UIManager::RecButton)
      .field("dropDownQuestionUser", &UIManager::dropDownQuestionUser)
      .operation("OnRecButtonClick", &UIManager::OnRecButtonClick)
      .operation("StartRecording", &UIManager::StartRecording)
      .operation("StopRecording", &UIManager::StopRecording);
}

Ref<UIManager> UIManager::instance() { return kept_instance<UIManager>(); }

void UIManager::on_create() {
  // A true result means this page became the kept instance; a later one falls through and removes
  // itself.
  if (keep_if_first(*this)) return;
  log::info("Instance already exists, destroying object!");
  destroy_now();
}

void UIManager::on_start() { remplireListeDeroulante(*dropDownQuestionUser); }

void UIManager::remplireListeDeroulante(Dropdown& list) {
  // The callback captures `this`, so the page is also given as owner, which bounds how long it can
  // run.
  offer_recovery_questions(list, *this, [this, list = Ref(list)] { dropDownItemSelected(*list); });
}

void UIManager::dropDownItemSelected(const Dropdown& list) {
  log::info("dropDown item: {}", list.chosen_text());
  take_recovery_question(list);
}

// The label tells the state, not what a tap would do.
void UIManager::OnRecButtonClick() {
  // The flag flips only after the call, so the label shows the new state: a first tap starts the
  // recorder, sets the flag to true and writes "Rec".
  isRecording ? StopRecording() : StartRecording();
  isRecording = !isRecording;
  show_recording_state(*RecButton, isRecording ? "Rec" : "Stop", isRecording);
}

}  // namespace rilobix
