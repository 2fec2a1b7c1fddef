/*
 * Finds the driver of the lesson in play and builds small helpers on its virtual interface.
 * stepper() and step_name() both go through current(), so they agree on which driver counts.
 */
#include "core/lesson/lesson_driver.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/ui/graphics/image.h"

namespace rilobix {

namespace {

struct ShownAtExit {
  // A destructor also runs when the routine is destroyed while suspended, so a blink stopped in
  // its dark phase still ends with the image on.
  ~ShownAtExit() {
    if (image) image->set_enabled(true);
  }

  Ref<Component> image;
};

}  // namespace

Ref<LessonDriver> LessonDriver::current() {
  const auto drivers = enabled_components<LessonDriver>();
  // With several enabled drivers the last one listed wins.
  return drivers.empty() ? nullptr : drivers.back();
}

Ref<LessonDriver> LessonDriver::stepper() {
  const auto driver = current();
  return driver && driver->generation() == Generation::timeline ? driver : nullptr;
}

std::string LessonDriver::step_name() {
  const auto driver = current();
  const auto step = driver ? driver->current_step() : nullptr;
  return step ? step->name() : "";
}

std::vector<Ref<Object>> LessonDriver::steps() const {
  std::vector<Ref<Object>> all;
  for (int index = 0; index < step_count(); ++index) all.push_back(step(index));
  return all;
}

Routine LessonDriver::blink_button(Ref<Object> button, BlinkPattern pattern) {
  log::info("Clignote at {}", step_name());
  const Ref<Component> image = button ? button->get<Image>() : nullptr;
  if (!image) co_return;
  const ShownAtExit guard{image};
  co_await blink(image, pattern);
}

}  // namespace rilobix
