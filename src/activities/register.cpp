#include "activities/register.h"

#include "activities/lesson/activities_manager.h"
#include "activities/questions/multiple_choice.h"
#include "activities/questions/result.h"
#include "activities/questions/satisfaction.h"
#include "activities/questions/true_or_false.h"
#include "engine/scene/registry.h"

namespace rilobix {

void register_activities(Registry& registry) {
  registry.add<ActivitiesManager>();
  registry.add<Activity>();
  registry.add<Autorisation>();
  registry.add<Feedback>();
  registry.add<Qcm>();
  registry.add<Result>();
  registry.add<Vof>();
}

}  // namespace rilobix
