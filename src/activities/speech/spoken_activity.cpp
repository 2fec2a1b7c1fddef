/*
 * Carries a spoken answer from the tap on the microphone to the verdict. The tap swaps the button
 * for the listening display and starts either the on-device recogniser or the speech prompt. The
 * reply is compared with the wordings the subclass gives at that moment, and the subclass's
 * handler for right or wrong runs before the display goes back.
 */
#include "activities/speech/spoken_activity.h"

#include "core/helpers/children.h"
#include "core/speech/spoken_answer.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"

namespace rilobix {

void SpokenActivity::describe(Type<SpokenActivity>& type) {
  type.base<Activity>()
      .field("openMicButton", &SpokenActivity::openMicButton)
      .field("microInputAnimation", &SpokenActivity::microInputAnimation)
      .field("offline", &SpokenActivity::offline)
      .operation("onClickMicro", &SpokenActivity::onClickMicro)
      .operation("OnClickStopMicro", &SpokenActivity::OnClickStopMicro)
      .operation("StopListening", &SpokenActivity::StopListening)
      .operation("onActivityResult", &SpokenActivity::onActivityResult)
      .operation("OnResult", &SpokenActivity::onActivityResult)
      .operation("OnError", &SpokenActivity::OnError);
}

void SpokenActivity::obtain_recognizer() {
  // Without the offline flag, plugin stays empty, so stopping and cancelling test it first.
  if (offline) plugin = SpeechRecognizer::for_french_answers(name());
}

void SpokenActivity::wire_microphone() {
  if (openMicButton) openMicButton->clicked.set(*this, [this] { onClickMicro(); });
  if (microInputAnimation)
    microInputAnimation->get_or_add<Button>().clicked.set(*this, [this] { OnClickStopMicro(); });
}

void SpokenActivity::show_listening(bool listening) {
  Extensions::SetActive(openMicButton, !listening);
  if (microInputAnimation) microInputAnimation->set_active(listening);
}

void SpokenActivity::onClickMicro() {
  show_listening(true);
  if (!offline) return open_speech_prompt(name());
  // The flag is known to be set here, so this call is sure to fill plugin before it is
  // dereferenced.
  if (!plugin) obtain_recognizer();
  plugin->start_listening();
}

void SpokenActivity::StopListening() {
  if (plugin) plugin->stop_listening();
}

void SpokenActivity::cancel_listening() {
  if (plugin) plugin->cancel();
}

void SpokenActivity::onActivityResult(const std::string& alternatives) {
  is_accepted(alternatives, accepted_wordings()) ? OnCorrectValidation() : OnWrongValidation();
  StopRecording();
}

void SpokenActivity::OnError(const std::string& code) {
  const std::optional<int> number = text::parse_int(code);
  // Text that is no number parses to an empty optional, which differs from both 0 and 1. It
  // returns here, as code 7 does, with no verdict and the display unchanged.
  if (number != 0 && number != 1) return;
  log::info("<b>ERROR: </b> {}", number == 1 ? "Language format is not valid" : "Unknown");
  OnWrongValidation();
  StopRecording();
}

void SpokenActivity::on_disable() {
  Activity::on_disable();
  cancel_listening();
}

}  // namespace rilobix
