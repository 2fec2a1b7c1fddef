/*
 * Sets up the mascots, the stepper and the lesson's count of evaluations when the scene starts,
 * then serves as a target for bound operations. Those operations look up their object or the
 * stepper at each call instead of keeping references, so they follow the current step and whatever
 * the canvas holds at that moment. Names are searched below a tagged root, and blinking runs as a
 * routine of this component.
 */
#include "lesson_scene/older/lesson_signals.h"

#include "core/helpers/find_object.h"
#include "core/learner/player.h"
#include "core/lesson/lesson_driver.h"
#include "core/lesson/scene_name.h"
#include "core/lesson/scorable.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"
#include "lesson_scene/mascots/animations_mapping.h"

namespace rilobix {
namespace {

// The argument of ActivateInCanvasAll in a binding, which can pass only one.
struct Activation {
  std::string name;
  bool active = true;

  static void describe(Type<Activation>& type) {
    type.field("name", &Activation::name).field("active", &Activation::active);
  }
};

// Searches below the object that carries the tag, so equal names elsewhere in the scene are not
// picked up: "ValidateButton" is looked for under both "CanvasAll" and "WebCam".
Ref<Object> under_tagged(std::string_view tag, std::string_view name) {
  return FindObj::RecursiveFindChild(find_tagged(tag), name);
}

}  // namespace

// The names given here are what bindings refer to, so renaming one breaks the bindings that use
// it. ActivateInCanvasAll goes through a lambda that unpacks an Activation into its two arguments.
void AcessButtons::describe(Type<AcessButtons>& type) {
  type.operation("EnableSubsTextScroll", &AcessButtons::EnableSubsTextScroll)
      .operation(
          "ActivateInCanvasAll",
          [](AcessButtons& self, Activation child) { self.ActivateInCanvasAll(child.name, child.active); })
      .operation("ActiveValidateBtn", &AcessButtons::ActiveValidateBtn)
      .operation("ActiveWebCam", &AcessButtons::ActiveWebCam)
      .operation("ClignoteValidate", &AcessButtons::ClignoteValidate)
      .operation("ClignoteRedo", &AcessButtons::ClignoteRedo)
      .operation("ClignoteNext", &AcessButtons::ClignoteNext)
      .operation("ClignotePrevious", &AcessButtons::ClignotePrevious)
      .operation("NextTimeline", &AcessButtons::NextTimeline)
      .operation("PauseTimeline", &AcessButtons::PauseTimeline);
}

void AcessButtons::on_start() {
  const auto set = find_object("Set");
  // Inactive children are searched too, so mascots that are hidden at the start are still
  // initialised.
  if (const auto mascots = set ? set->in_children<AnimationsMapping>(Inactive::include) : nullptr)
    mascots->Init();
  if (const auto stepper = LessonDriver::stepper()) stepper->set_up();

  const SceneName scene = SceneName::active();
  const auto player = Player::self();
  // The count is taken from this component's own object and stored in the player's lesson for the
  // active scene. Without a player or a matching lesson nothing is stored.
  if (const auto lesson = player ? player->find_lesson(scene.module, scene.lesson) : nullptr)
    lesson->NbEvals = count_scorables(object());
}

void AcessButtons::EnableSubsTextScroll(bool visible) {
  const auto stepper = LessonDriver::stepper();
  if (!stepper) return;
  // The panel may carry its plain name or the one with "(Clone)", which an instantiated copy gets;
  // both are tried, and each one found is changed.
  for (const char* name : {"SubsTextScroll", "SubsTextScroll(Clone)"}) {
    const auto panel = FindObj::RecursiveFindChild(stepper->current_step(), name);
    // Only the alpha changes, at once and without a transition; the panel stays active and the
    // label keeps its text and its other colour channels.
    if (const auto label = panel ? panel->in_children<Label>() : nullptr) label->color.a = visible ? 1 : 0;
  }
}

void AcessButtons::ActivateInCanvasAll(std::string_view name, bool active) {
  if (const auto child = under_tagged("CanvasAll", name)) child->set_active(active);
}

void AcessButtons::ActiveWebCam(bool active) {
  if (const auto button = under_tagged("WebCam", "ValidateButton")) button->set_active(active);
}

void AcessButtons::blink(Ref<Object> button) { start_routine(LessonDriver::blink_button(button)); }

void AcessButtons::ClignoteValidate() { blink(under_tagged("CanvasAll", "ValidateButton")); }

void AcessButtons::ClignoteRedo() { blink(under_tagged("CanvasAll", "RedoButton")); }

void AcessButtons::ClignoteNext() {
  if (const auto stepper = LessonDriver::stepper()) blink(stepper->next_button());
}

void AcessButtons::ClignotePrevious() {
  if (const auto stepper = LessonDriver::stepper()) blink(stepper->previous_button());
}

void AcessButtons::NextTimeline() {
  if (const auto stepper = LessonDriver::stepper()) stepper->next_step();
}

void AcessButtons::PauseTimeline() {
  if (const auto stepper = LessonDriver::stepper()) stepper->hold_step();
}

}  // namespace rilobix
