/*
 * Runs a slot machine whose reels stop on the words of a sentence that the learner then says.
 * Populate fills the reels and works out the sentences, and deal shuffles them and wires the
 * handle. A pull goes through PutOption, which sets the expected text and starts one routine for
 * each reel, and the speaking area appears when the last reel has stopped. Handle, input and spins
 * are shared between pulls, so each pull first puts an end to what the one before left running.
 */
#include "activities/speech/slot_machine.h"

#include <algorithm>

#include "activities/boards/zone_picture.h"
#include "activities/lesson/activities_manager.h"
#include "activities/speech/reel_combinations.h"
#include "core/helpers/children.h"
#include "core/helpers/clip_sequence.h"
#include "core/helpers/motion.h"
#include "core/helpers/sequences.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/scrolling/carousel.h"

namespace rilobix {
namespace {

constexpr float kShakeForce = 50;

void fill_cell(Object& cell, const ActivityOption& entry) {
  cell.set_name(entry.text);
  const Ref<RawImage> picture = picture_of_zone(cell);
  // The illustration stands in when an entry has no image of its own.
  const auto texture = entry.image ? entry.image : entry.illustration;
  if (picture) {
    picture->texture = texture;
    picture->object().set_active(texture != nullptr);
  }
  const Ref<Label> label = cell.in_children<Label>(Inactive::include);
  // The text is set even when a picture hides the label, because shown_on reads it to tell which
  // entry a reel has stopped at.
  label->set_text(entry.text);
  Extensions::SetActive(label, !picture || !texture);
}

// One or two entries are repeated, so that the reel has something to turn through.
void fill_reel(Object& reel, const std::vector<Option>& entries) {
  // One entry A gives A A A A, and two give A B A B. The entries must not be empty, or the
  // remainder below would divide by zero; reels_of has dropped empty reels.
  const int count = entries.size() > 2 ? static_cast<int>(entries.size()) : 4;
  const auto cells = fill_from_template(*reel.in_children<Carousel>(Inactive::include)->content, count);
  for (std::size_t index = 0; index < cells.size(); ++index)
    fill_cell(*cells[index], *entries[index % entries.size()]);
}

const std::string& shown_on(const Carousel& reel) {
  return reel.content->child(reel.current_panel()).in_children<Label>(Inactive::include)->text();
}

}  // namespace

void Roulette::describe(Type<Roulette>& type) {
  type.base<SpokenActivity>()
      .field("handleButton", &Roulette::handleButton)
      .field("SlotsContainer", &Roulette::SlotsContainer)
      .field("prononciationArea", &Roulette::prononciationArea)
      .field("sayWordButton", &Roulette::sayWordButton)
      .field("handleMove", &Roulette::handleMove)
      .field("slotMove", &Roulette::slotMove)
      .field("wrongAnswerBeforeSkipThreshold", &Roulette::wrongAnswerBeforeSkipThreshold)
      .field("delayInMillisecs", &Roulette::delayInMillisecs);
}

void Roulette::ResetActivity() {
  Activity::ResetActivity();
  pulled_ = false;
  deal();
  StopRecording();
  prononciationArea->set_active(false);
}

void Roulette::Init() {
  Activity::Init();
  Extensions::ShakeIt(*handleButton, 2, kShakeForce);
  // Sentences from an earlier visit are kept, and the reels are filled only when there are none.
  if (possibilities.empty()) Populate();
  obtain_recognizer();
}

void Roulette::Populate() {
  if (options.empty() || !SlotsContainer) return;
  const auto dataBySlot = reels_of(options);
  const auto reels = fill_from_template(*SlotsContainer, static_cast<int>(dataBySlot.size()));
  for (std::size_t index = 0; index < reels.size(); ++index) {
    reels[index]->set_name(fmt::format("Slot {}", index));
    fill_reel(*reels[index], dataBySlot[index]);
  }
  possibilities = combinations_of(options);
  deal();
  Activity::Populate();
}

void Roulette::deal() {
  possibilities = Extensions::Shuffle(std::move(possibilities));
  handleButton->in_children<Button>(Inactive::include)->clicked.set(*this, [this] { PutOption(); });
  wire_microphone();
}

void Roulette::on_enable() {
  // The resting angle is taken anew each time the activity is enabled. on_disable turns the handle
  // back for that reason, or a half-turned handle would be recorded as being at rest.
  handle_at_rest_ = handleButton->local_rotation();
  Activity::on_enable();
  app_clock().time_scale = 1;
}

void Roulette::on_disable() {
  SpokenActivity::on_disable();
  if (handleButton) release_handle();
  app_clock().time_scale = 1;
}

void Roulette::PutOption(int optionIndex) {
  // An index outside the list means that no sentence is left, and the activity ends.
  if (optionIndex < 0 || optionIndex >= std::ssize(possibilities)) return OnFinished();
  pulled_ = true;
  wrongAnswerCountbeforeSkip = 0;
  currentOptionIndex = optionIndex;
  // The button is wired only after the index has been checked and stored, so its handler finds a
  // sentence at that index.
  if (sayWordButton) sayWordButton->clicked.set(*this, [this] { OnClickSayAnswerButton(); });
  // Listening, recording and playback still belong to the previous sentence and are stopped before
  // the new one is set up.
  cancel_listening();
  StopRecording();
  saying_.stop();

  turn_handle();
  PlayAudio(handleMove, true);
  prononciationArea->set_active(false);
  const std::vector<Option>& entries = possibilities[optionIndex].possibleCombo;
  currentPossibilityText.clear();
  for (const Option& entry : entries) {
    // Reels without a word are passed over, and each word brings a space after it: "tu", null and
    // "content" give "tu content ".
    if (entry) currentPossibilityText += entry->text + ' ';
  }
  spin_reels(entries);
}

void Roulette::turn_handle() {
  // An earlier turn is released before input is blocked. The other way round, the release could
  // open the input again while the new turn is running.
  release_handle();
  allow_input(false);
  handle_turn_ = Extensions::RotateIt(*handleButton, {0, 0, -45}, 0.4f, false, [self = Ref(this)] {
    // The activity may be gone by the time the turn ends, so the reference is tested first.
    if (self) self->allow_input(true);
  });
}

void Roulette::release_handle() {
  // A turn that is cut short may not reach its own callback, so input is given back here.
  if (handle_turn_.is_playing()) allow_input(true);
  Tween::kill_all(*handleButton);
  handleButton->set_local_rotation(handle_at_rest_);
}

void Roulette::allow_input(bool allowed) {
  if (activitiesManager) activitiesManager->allow_input(allowed);
}

// An earlier spin is stopped, or it could carry a reel away from its new target.
void Roulette::spin_reels(const std::vector<Option>& targets) {
  for (const Running& spin : std::exchange(spins_, {})) spin.stop();
  const auto reels = object().all_in_children<Carousel>(Inactive::include);
  for (std::size_t index = 0; index < reels.size(); ++index) {
    // A reel beyond the end of the list gets no target.
    const Option target = index < targets.size() ? targets[index] : nullptr;
    spins_.push_back(start_routine(RandomRotate(reels[index], target, index + 1 == reels.size())));
  }
}

// The arguments are taken by value because the routine goes on after spin_reels has returned.
Routine Roulette::RandomRotate(Ref<Carousel> reel, Option target, bool is_last) {
  const int cells = reel->panel_count();
  // The reel slows down in three stages. With 4 cells it makes 15 steps (28, capped), then 10 at
  // twice the delay (12, capped), then at most 4 at three times the delay.
  for (int left = std::min(7 * cells, 15); left > 0; --left) co_await step(*reel, 1);
  for (int left = std::min(3 * cells, 10); left > 0; --left) co_await step(*reel, 2);
  const auto arrived = [&] { return target && shown_on(*reel) == target->text; };
  // One round of all the cells is enough to meet the target if the reel has it. A null target
  // never counts as reached, so it uses up the round and is logged as well.
  for (int left = cells; left > 0 && !arrived(); --left) co_await step(*reel, 3);
  if (!arrived())
    log::error("{}: this reel lacks its word of \"{}\"", reel->object().path(), currentPossibilityText);

  app_clock().time_scale = 1;
  if (is_last) prononciationArea->set_active(true);
  release_handle();
}

Wait Roulette::step(Carousel& reel, int slowness) {
  reel.next_panel();
  PlayAudio(slotMove, true);
  // Dividing by 1000.0 keeps the fraction: a delay of 40 at slowness 3 waits 0.12 seconds.
  return real_seconds(slowness * delayInMillisecs / 1000.0);
}

void Roulette::OnClickSayAnswerButton() {
  // A press while something is still playing is ignored, so the words are not started over each
  // other.
  if (!voice() || audioSource->is_playing()) return;
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const Option& entry : possibilities.at(currentOptionIndex).possibleCombo) {
    if (entry) clips.push_back(entry->clip);
  }
  saying_ = start_routine(Extensions::PlayAudiosSequentially(audioSource, std::move(clips)));
}

void Roulette::OnWrongValidation() {
  // With a threshold of 3, the third failure pulls the handle on the learner's behalf, just as a
  // click on it would.
  if (++wrongAnswerCountbeforeSkip >= wrongAnswerBeforeSkipThreshold) PutOption();
  Activity::OnWrongValidation();
}

void Roulette::OnCorrectValidation() {
  wrongAnswerCountbeforeSkip = 0;
  Activity::OnCorrectValidation();
  start_routine(invite_next_pull());
}

Routine Roulette::invite_next_pull() {
  // The pause lets the right answer sink in before the handle shakes to ask for another pull.
  co_await real_seconds(1.5);
  Extensions::ShakeIt(*handleButton, 1, kShakeForce);
}

}  // namespace rilobix
