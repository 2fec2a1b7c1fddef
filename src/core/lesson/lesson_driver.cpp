#include "core/lesson/lesson_driver.h"

#include "engine/scene/world.h"

namespace rilobix {

Ref<LessonDriver> LessonDriver::current() {
  const auto drivers = enabled_components<LessonDriver>();
  return drivers.empty() ? nullptr : drivers.back();
}

}  // namespace rilobix
