/*
 * One component writes the current step or scene name into a label on every frame, and the other
 * loads a configured scene when it is created.
 */
#include "lesson_scene/older/scene_helpers.h"

#include "core/lesson/lesson_driver.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {

void ShowGameObjectName::describe(Type<ShowGameObjectName>& type) {
  type.field("PartOfLesson", &ShowGameObjectName::PartOfLesson);
}

void ShowGameObjectName::on_start() {
  if (!PartOfLesson) PartOfLesson = object().get<Label>();
}

void ShowGameObjectName::on_frame() {
  // Asked anew each frame, so the text follows a change of step and switches to the scene name
  // when there is no stepper.
  if (PartOfLesson)
    PartOfLesson->set_text(LessonDriver::stepper() ? LessonDriver::step_name() : scenes().active().name);
}

void SpawnLessonCommomObjects::describe(Type<SpawnLessonCommomObjects>& type) {
  type.field("scene", &SpawnLessonCommomObjects::scene);
}

void SpawnLessonCommomObjects::on_create() { scenes().load(scene); }

}  // namespace rilobix
