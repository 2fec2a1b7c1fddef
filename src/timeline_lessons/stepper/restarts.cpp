/*
 * Sets parts of a lesson scene back to their start. Each function looks its targets up anew on
 * every call, so nothing is kept between calls and a scene that has changed needs no notice. An
 * object or component that isn't found is skipped without an error.
 */
#include "timeline_lessons/stepper/restarts.h"

#include "engine/scene/scenes.h"
#include "timeline_lessons/boards/drag_and_drop.h"
#include "timeline_lessons/kit/exercise.h"
#include "timeline_lessons/props/scenery_mover.h"
#include "timeline_lessons/props/shuffler.h"
#include "timeline_lessons/speech/answer_checker.h"
#include "timeline_lessons/speech/pronunciation.h"

namespace rilobix {

// A hidden exercise is passed over: a new attempt would wipe out the score of the step that was just left.
void restart_exercises(const Ref<Object>& step) {
  if (!step) return;
  for (const auto& exercise : step->all_in_children<TimelineExercise>(Inactive::include)) {
    // The test takes in the whole chain of parents: while the step itself is inactive, no exercise
    // below it passes. The step therefore has to be switched on before this call.
    if (exercise && exercise->object().active_in_hierarchy()) exercise->ResetData();
  }
}

void reset_scenery() {
  const auto set = find_object("Set");
  if (const auto mover = set ? set->get<MoveBetween2Points>() : nullptr) mover->ResetPositions();
}

void restart_spoken_exercise() {
  if (const auto checker = KeywordScript::of_camera()) checker->Begin();
  if (const auto exercise = ToPronounce::showing()) exercise->restart();
}

void restart_first_board() {
  const auto tasks = find_object("Tasks");
  if (!tasks) return;
  if (const auto tile = tasks->in_children<DragHandler>(Inactive::include)) tile->Begin();
  if (const auto shuffler = tasks->in_children<Permuter>(Inactive::include)) shuffler->Init();
}

}  // namespace rilobix
