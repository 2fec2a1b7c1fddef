/*
 * Carries one spoken or typed answer from the request to a message for its receiver. What is set
 * tells the phase: with microphone_ and hearing_ it listens, with hearing_ alone it finishes what
 * was said before stop, and with neither it waits for typing. Each frame feeds new samples and
 * then asks for a result. The session ends by destroying its own object, so nothing may touch its
 * members after cancel or a final reply.
 */
#include "desktop/speech/speech_session.h"

#include <algorithm>
#include <cmath>

#include "desktop/speech/phrase_recognizer.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/android.h"
#include "engine/input/input_state.h"
#include "engine/scene/assets.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

constexpr double kPatienceSeconds = 8;

}  // namespace

Phrases scene_vocabulary() {
  auto list = assets().find<TextAsset>("speech/" + scenes().active().name);
  if (!list) list = assets().load<TextAsset>("speech/course");
  Phrases phrases = list ? text::lines(list->text) : Phrases();
  // A blank line in the list is no phrase to listen for.
  std::erase(phrases, "");
  return phrases;
}

void SpeechSession::describe(Type<SpeechSession>& type) {
  type.field("panel", &SpeechSession::panel)
      .field("listening_page", &SpeechSession::listening_page)
      .field("question", &SpeechSession::question)
      .field("level_meter", &SpeechSession::level_meter)
      .field("typing_page", &SpeechSession::typing_page)
      .field("typed_answer", &SpeechSession::typed_answer)
      .operation("cancel", &SpeechSession::cancel)
      .operation("switch_to_typing", &SpeechSession::switch_to_typing)
      .operation("submit_typed", &SpeechSession::submit_typed);
}

void SpeechSession::begin(SpeechRequest request) {
  request_ = std::move(request);
  microphone_ = microphones().open("", kSpeechRate);
  // Typing needs the panel, so it appears here even for a request without a question.
  if (!microphone_->connected()) return switch_to_typing();
  hearing_.emplace(scene_vocabulary());
  deadline_ = app_clock().game_time() + kPatienceSeconds;
  if (!request_.question) return;
  question->set_text(*request_.question);
  show_panel(false);
}

// With nothing under way it ends without a reply. Otherwise only the microphone closes, and a
// later frame picks up the result; the empty microphone_ then makes that reply the last, even for
// a continuous request.
void SpeechSession::stop() {
  if (!hearing_ || !hearing_->is_busy()) return cancel();
  microphone_.reset();
  hearing_->end();
}

void SpeechSession::switch_to_typing() {
  microphone_.reset();
  hearing_.reset();
  show_panel(true);
  typed_answer->start_editing();
}

void SpeechSession::submit_typed() {
  // A separator within the typed text would make one answer look like several alternatives. A
  // blank answer sends nothing and leaves the page open.
  const std::string answer =
      text::trim(text::replace(typed_answer->text(), android::kAlternativeSeparator, " "));
  if (!answer.empty()) reply({answer});
}

void SpeechSession::on_frame() {
  if (microphone_) capture();
  if (hearing_) {
    follow_recognition();
  } else if (input_state().input.key_pressed(Key::kEnter)) {
    submit_typed();
  }
}

void SpeechSession::capture() {
  const std::vector<float> samples = microphone_->read();
  if (samples.empty()) return;
  hearing_->feed(samples);
  float loudest = 0;
  for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
  heard_any_sound_ |= loudest > 0;
  // Moves 40% of the way to the target each frame, so the meter does not jump: at a loudness of
  // 0.25 the target is 1.25, and a scale of 1 becomes 1.1.
  level_meter->set_local_scale(
      Vec3(std::lerp(level_meter->local_scale().x, 1 + std::sqrt(loudest) / 2, 0.4f)));
}

void SpeechSession::follow_recognition() {
  try {
    if (auto alternatives = hearing_->take_result()) return reply(std::move(*alternatives));
  } catch (const std::exception& failure) {
    log::warning("No speech recognition, so answers are typed: {}", failure.what());
    return switch_to_typing();
  }
  // The deadline is not looked at while busy, so a phrase that is under way after 8 seconds is
  // still answered.
  if (hearing_->is_busy()) return;
  if (!microphone_) return cancel();
  if (app_clock().game_time() >= deadline_) give_up();
}

void SpeechSession::give_up() {
  // Even a quiet room is not all zeros: the microphone is muted or missing.
  if (!heard_any_sound_) return switch_to_typing();
  // A prompt or a continuous request goes on listening past its deadline, and comes back here on
  // later idle frames.
  if (request_.question || request_.continuous) return;
  post_message(request_.receiver, "OnError", android::kUnknownRecognizerError);
  cancel();
}

void SpeechSession::reply(Phrases alternatives) {
  // At least one alternative may go out, even if max_results is 0 or negative; of five with a
  // maximum of 3, the first three do.
  alternatives.resize(std::min<std::size_t>(alternatives.size(), std::max(1, request_.max_results)));
  post_message(request_.receiver, request_.question ? "onActivityResult" : "OnResult",
               text::join(alternatives, android::kAlternativeSeparator));
  if (!request_.continuous || !microphone_) cancel();
}

void SpeechSession::show_panel(bool typing) {
  panel->set_active(true);
  listening_page->set_active(!typing);
  typing_page->set_active(typing);
}

}  // namespace rilobix
