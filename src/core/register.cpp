#include "core/register.h"

#include "core/helpers/children.h"
#include "core/helpers/collapse_handler.h"
#include "core/helpers/desactive.h"
#include "core/languages/label_translator.h"
#include "core/languages/language_registry.h"
#include "core/languages/localized_text.h"
#include "core/learner/player.h"
#include "core/lesson/lesson_data.h"
#include "core/save/resume_offer.h"
#include "core/save/test_profile_list.h"
#include "engine/scene/registry.h"

namespace rilobix {

void register_core(Registry& registry) {
  registry.add<DeleteChilds>();
  registry.add<Desactive>();
  registry.add<CollapseHandler>();

  registry.add<Player>();
  registry.add<SessionRecorder>();
  registry.add<ShowIfExist>();
  registry.add<ListeSave>();
  registry.add<LessonData>();

  registry.add<LanguageRegistry>();
  registry.add<LocalizedText>();
  registry.add<LabelsTranslotor>();
}

}  // namespace rilobix
