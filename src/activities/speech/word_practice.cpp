/*
 * Leads the learner through the words one at a time, with picture, text, clip and an optional
 * recording of their own voice. SayWord is the centre: it makes a word current, shows it, offers
 * its recording and plays it, and both step buttons come back to it. The current index also
 * decides which wordings are accepted and which file a recording goes to, so anything still
 * running for a word has to end before the index moves.
 */
#include "activities/speech/word_practice.h"

#include <utility>

#include "activities/lesson/activities_manager.h"
#include "core/helpers/children.h"
#include "core/helpers/delays.h"
#include "core/learner/player.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"

namespace rilobix {

void WordPractice::describe(Type<WordPractice>& type) {
  type.base<SpokenActivity>()
      .field("playAudioButton", &WordPractice::playAudioButton)
      .field("playRecordingButton", &WordPractice::playRecordingButton)
      .field("wordText", &WordPractice::wordText)
      .field("word_picture", &WordPractice::word_picture)
      .field("audioS", &WordPractice::audioS)
      .field("minFreq", &WordPractice::minFreq)
      .field("maxFreq", &WordPractice::maxFreq)
      .field("showSplashTimeout", &WordPractice::showSplashTimeout)
      .operation("SayWord", &WordPractice::SayWord)
      .operation("InitateAudioRecording", &WordPractice::InitateAudioRecording)
      .operation("StartAudioRecording", &WordPractice::StartAudioRecording)
      .operation("StopAudioRecording", &WordPractice::StopAudioRecording)
      .operation("SayRecording", &WordPractice::SayRecording);
}

void WordPractice::ResetActivity() {
  Activity::ResetActivity();
  StopRecording();
  // "M. Martin" becomes "Monsieur Martin", in the text shown and in the accepted wordings alike,
  // since both come from this field. A second reset finds nothing left to replace.
  for (const Option& option : options)
    option->text = text::replace(text::replace(option->text, "M.", "Monsieur"), "Mme", "Madame");
}

void WordPractice::on_enable() {
  Activity::on_enable();
  audioSource = object().in_parents<AudioSource>(Inactive::include);
  Populate();
}

void WordPractice::Populate() {
  // Without options the at() below would throw.
  if (options.empty()) return;
  if (wordText) wordText->set_text(GetOptionText(*options.at(currentOptionIndex)));
  if (playAudioButton) playAudioButton->clicked.set(*this, [this] { SayWord(currentOptionIndex); });
  if (playRecordingButton)
    playRecordingButton->clicked.set(*this, [this] { SayRecording(currentOptionIndex); });
  wire_microphone();
  Activity::Populate();
}

void WordPractice::Init() {
  Activity::Init();
  if (activitiesManager) ToggleOptionsSubs(activitiesManager->subsOn);
  obtain_recognizer();
  // The name must be set before SayWord, which looks for the word's recording under it.
  name_recordings();
  SayWord(0);
}

void WordPractice::on_disable() {
  SpokenActivity::on_disable();
  // A recording still running is saved here under the current word.
  StopAudioRecording();
  show_word_picture(nullptr);
  log::info("Disable: save {}", capture_.has_saved() ? "True" : "False");
}

void WordPractice::on_app_quit() { capture_.delay_quit(*this, showSplashTimeout, ""); }

// For the text "Bonjour";Salut with quotes round the first word, the split gives two wordings and
// the first is shown as Bonjour. Empty parts are dropped first, so a leading ";" does no harm. A
// wording made only of quotes ends up empty: the search finds nothing, and npos + 1 wraps to 0,
// which erases it all.
std::string WordPractice::GetOptionText(const ActivityOption& option) {
  std::vector<std::string> wordings = text::split(option.text, ";");
  std::erase(wordings, "");
  if (wordings.empty()) return {};
  std::string& shown = wordings.front();
  shown.erase(shown.find_last_not_of('"') + 1);
  return shown.erase(0, shown.find_first_not_of('"'));
}

std::string WordPractice::accepted_wordings() const { return options.at(currentOptionIndex)->text; }

void WordPractice::SayWord(int index) {
  const Option option = option_at(index);
  if (!option) return;
  // The index moves before anything else because offer_recording and the step buttons read it,
  // while the old value tells the direction of travel.
  const int from = std::exchange(currentOptionIndex, index);
  if (!option->clip) {
    // A word without a clip is passed over in the direction of travel: going from 1 to 2 with no
    // clip at 2, the step runs with 2 current and goes on to 3. At either end, or when the current
    // word is asked for again, there is no further step and the word is shown.
    if (index > from && has_options_left()) return OnClickNextButton();
    if (index < from && index > 0) return OnClickPreviousButton();
  }
  show_word_picture(option->illustration);
  offer_recording();
  AssignClip(option);
  PlayAudio(option->clip);
}

void WordPractice::AssignClip(const Option& option) {
  if (voice()) audioSource->set_clip(option->clip);
  if (wordText) wordText->set_text(GetOptionText(*option));
  // From here on the button repeats this clip directly, without going through SayWord again.
  if (playAudioButton) playAudioButton->clicked.set(*this, [this, option] { PlayAudio(option->clip); });
}

void WordPractice::PlayAudio(std::shared_ptr<AudioClip> clip) {
  // The lambda shares ownership of the clip, which therefore lives until the delayed call has run.
  after(0.05, [this, clip = std::move(clip)] { Activity::PlayAudio(clip, true); });
}

void WordPractice::say_again_soon() {
  after(1, [this] { SayWord(currentOptionIndex); });
}

void WordPractice::after(double seconds, std::function<void()> action) {
  start_routine(Extensions::run_after(std::move(action), seconds));
}

void WordPractice::show_word_picture(std::shared_ptr<Texture> illustration) {
  if (word_picture) {
    // A null illustration clears the picture, which on_disable relies on.
    word_picture->texture = std::move(illustration);
  } else {
    illustration ? show_illustration() : hide_illustration();
  }
}

void WordPractice::leave_word() {
  cancel_listening();
  StopRecording();
}

// With no word left in that direction, the manager's step leaves the activity.
void WordPractice::OnClickNextButton() {
  // This has to precede the step: a running recording is saved under the current index, so leaving
  // word 2 for word 3 first writes the file ending in _2.wav.
  leave_word();
  if (has_options_left()) return SayWord(currentOptionIndex + 1);
  activitiesManager->OnClickNextButton();
  OnFinished();
}

void WordPractice::OnClickPreviousButton() {
  leave_word();
  currentOptionIndex > 0 ? SayWord(currentOptionIndex - 1) : activitiesManager->OnClickPreviousButton();
}

void WordPractice::StopRecording() {
  SpokenActivity::StopRecording();
  // The base class calls StopRecording after each verdict, so a reply ends the voice recording as
  // well as the listening display.
  StopAudioRecording();
}

void WordPractice::InitateAudioRecording() {
  // One control serves both ways: a start refused because a recording is running turns into a
  // stop.
  if (!StartAudioRecording()) StopAudioRecording();
}

bool WordPractice::StartAudioRecording() {
  // Called for its side effect: it fills audioS, which StopAudioRecording later hands to the
  // capture.
  recording_source();
  if (capture_.is_recording()) return false;
  // The name is renewed at each start and not at the stop, so a recording is saved under the
  // lesson and timeline that were current when it began.
  name_recordings();
  return capture_.start({.longest_seconds = minFreq, .rate = maxFreq});
}

void WordPractice::StopAudioRecording() {
  if (capture_.stop_and_save(recording_of(currentOptionIndex), audioS)) offer_recording();
}

void WordPractice::SayRecording(int index) { play_recording(recording_source(), recording_of(index)); }

void WordPractice::name_recordings() {
  const Ref<Player> learner = Player::self();
  const std::string& lesson = learner->currentLecon;
  AudFileName = learner_recording(*learner, fmt::format("{}_{}", lesson, learner->currentTimeline));
}

std::filesystem::path WordPractice::recording_of(int index) const {
  return fmt::format("{}_{}.wav", AudFileName, index);
}

void WordPractice::offer_recording() {
  if (!playRecordingButton) return;
  std::error_code unreadable;
  // The overload with an error code returns false on a failure instead of throwing, so an
  // unreadable folder just hides the button.
  playRecordingButton->object().parent()->set_active(
      std::filesystem::exists(recording_of(currentOptionIndex), unreadable));
}

AudioSource& WordPractice::recording_source() {
  // The source set by the scene comes first, then one found among the children, and only then a
  // new one. The result is kept in the field, so later calls reuse it.
  if (!audioS) audioS = object().in_children<AudioSource>();
  if (!audioS) audioS = object().add<AudioSource>();
  return *audioS;
}

}  // namespace rilobix
