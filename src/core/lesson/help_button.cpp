/*
 * Watches the lesson driver frame by frame and switches the help button's image when the step
 * changes. The new step's index is looked up in three lists, and a step found in none of them
 * hides the image.
 */
#include "core/lesson/help_button.h"

#include <algorithm>

#include "core/lesson/lesson_driver.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/image.h"

namespace rilobix {

void HelpButtonScript::describe(Type<HelpButtonScript>& type) {
  type.field("helpButton", &HelpButtonScript::helpButton)
      .field("CanvasAll", &HelpButtonScript::CanvasAll)
      .field("indexQcms", &HelpButtonScript::indexQcms)
      .field("indexVoF", &HelpButtonScript::indexVoF)
      .field("indexRepet", &HelpButtonScript::indexRepet);
}

std::string_view HelpButtonScript::CheckListes(int step) const {
  // The lists are tried in order, so a step in both indexQcms and indexVoF counts as "QCM".
  if (std::ranges::count(indexQcms, step) > 0) return "QCM";
  if (std::ranges::count(indexVoF, step) > 0) return "VOF";
  return std::ranges::count(indexRepet, step) > 0 ? "REPET" : "NOPE";
}

void HelpButtonScript::ModifHelpButton() {
  helpButton->get<Image>()->set_enabled(CheckListes(currentTm) != "NOPE");
}

void HelpButtonScript::on_frame() {
  if (!CanvasAll) CanvasAll = LessonDriver::current();
  // currentTm starts at -1, so arriving at step 0 already counts as a change.
  if (!CanvasAll || CanvasAll->current_step_index() == currentTm) return;
  currentTm = CanvasAll->current_step_index();
  ModifHelpButton();
  log::info("{}", currentTm);
}

}  // namespace rilobix
