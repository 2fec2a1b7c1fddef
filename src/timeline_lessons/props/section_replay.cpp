/*
 * Replays the section from start to end on each click, as a routine that seeks the timeline and
 * waits in real time.
 */
#include "timeline_lessons/props/section_replay.h"

#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/ui/controls/button.h"

namespace rilobix {

void PlayTimeline::describe(Type<PlayTimeline>& type) {
  type.field("timeline", &PlayTimeline::timeline)
      .field("start", &PlayTimeline::start)
      .field("end", &PlayTimeline::end)
      .operation("TaskOnClick", &PlayTimeline::TaskOnClick);
}

void PlayTimeline::on_start() {
  object().get<Button>()->clicked.add(*this, [this] { TaskOnClick(); });
}

void PlayTimeline::TaskOnClick() {
  // Otherwise an earlier replay would go on and seek the timeline in the middle of the new one.
  replay_.stop();
  replay_ = start_routine(PlayDuration(start, end));
}

Routine PlayTimeline::PlayDuration(double s, double e) {
  constexpr double kRunUp = 0.1;
  timeline->set_time(kRunUp);
  timeline->play();
  co_await real_seconds(kRunUp);
  timeline->set_time(s);
  timeline->play();
  // With start 12 and end 15 this waits 3 seconds, not counting the run-up before the jump.
  co_await real_seconds(e - s);
  timeline->set_time(timeline->duration());
}

}  // namespace rilobix
