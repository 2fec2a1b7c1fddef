/*
 * Drives a timeline lesson through its buttons and waits on the stepper's state, not on fixed
 * times.
 */
#include "support/timeline_journey.h"

#include "core/learner/player.h"
#include "engine/base/text.h"
#include "engine/timeline/director.h"

namespace rilobix {

void TimelineJourney::resume_at(const std::string& scene, int step_index, const std::string& language) {
  start(scene);
  // The learner's state is set before the start button is pressed, so that the lesson starts from
  // it.
  Player::self()->currentTimeline = step_index;
  Player::self()->languageApp = language;
  Player::self()->changeLangue();
  start_lesson();
}

void TimelineJourney::start_lesson() {
  tap("StartPage/Card/Start");
  seconds(0.3);
}

bool TimelineJourney::is_at(std::string_view step) {
  const auto current = stepper().current_step();
  // The blank after the step keeps "P1" from matching "P10 ".
  return current && current->active() && text::contains(current->name(), fmt::format("{} ", step));
}

void TimelineJourney::wait_for_step(std::string_view step) {
  wait_until(step, [&] { return is_at(step) && !stepper().CurrentTask()->is_playing(); });
  frames(3);
}

void TimelineJourney::go_on_to(std::string_view step) {
  tap("NextButton");
  wait_for_step(step);
}

}  // namespace rilobix
