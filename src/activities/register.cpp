/*
 * Makes the activity types of the lessons known to the registry, next to the manager that runs
 * them. A new concrete activity type is added to this list as well.
 */
#include "activities/register.h"

#include "activities/boards/adaptive_size.h"
#include "activities/boards/drag_and_drop.h"
#include "activities/boards/falling_items.h"
#include "activities/boards/tiles.h"
#include "activities/lesson/activities_manager.h"
#include "activities/questions/multiple_choice.h"
#include "activities/questions/result.h"
#include "activities/questions/satisfaction.h"
#include "activities/questions/self_assessment.h"
#include "activities/questions/true_or_false.h"
#include "activities/speech/pronunciation.h"
#include "activities/speech/slot_machine.h"
#include "activities/speech/spontaneous_question.h"
#include "engine/scene/registry.h"

namespace rilobix {

// TwoButtonActivity is left out because it is abstract and cannot be created; Vof and Autorisation
// stand for it. Calls are chained where types belong to one exercise, such as the parts of the
// drag and drop board.
void register_activities(Registry& registry) {
  registry.add<ActivitiesManager>();
  registry.add<Activity>();
  registry.add<Assessment>();
  registry.add<Autorisation>();
  registry.add<DragDrop>().add<Rearrange>().add<Drag>().add<Drop>();
  registry.add<Tetris>().add<TetrisTrigger>().add<AdaptiveSizeController>();
  registry.add<Feedback>();
  registry.add<InteractionSpontaneous>();
  registry.add<Prononciation>();
  registry.add<PrononciationOld>();
  registry.add<Qcm>();
  registry.add<Result>();
  registry.add<Roulette>();
  registry.add<Vof>();
}

}  // namespace rilobix
