/*
 * Stages each step of a lesson when the stepper announces it. The characters are spawned once, on
 * the first step; every step then sets its stage and animates the mascots at its start and at each
 * started line of its talk. When the step's director stops, the cast is put to rest.
 */
#include "timeline_lessons/stepper/stage_hand.h"

#include "engine/dialogue/talk.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "lesson_scene/staging/step_staging.h"
#include "timeline_lessons/kit/mascot_reactions.h"
#include "timeline_lessons/stepper/next_script.h"

namespace rilobix {

void StageHand::describe(Type<StageHand>& type) { type.field("set", &StageHand::set); }

void StageHand::on_create() {
  const auto stepper = object().get<NextScript>();
  stepper->step_began.add(*this, [this, stepper] {
    if (!std::exchange(has_cast_, true)) spawn_characters(set, stepper->steps());
    follow(*stepper->current_step());
  });
}

void StageHand::follow(Object& step) {
  stage_step(set, step);
  forget_gestures(set);
  const auto animate = [this, step = Ref(step)] { animate_mascots(object(), step); };
  animate();
  if (const auto talk = step.get<Talk>()) {
    // A step may begin more than once, so the earlier subscription goes first; otherwise the
    // handlers would pile up with each visit.
    talk->line_started.remove(*this);
    talk->line_started.add(*this, animate);
  }
  Event<>& stopped = step.get<Director>()->stopped;
  stopped.remove(*this);
  stopped.add(*this, [this] { rest_cast(object(), set); });
}

}  // namespace rilobix
