/*
 * Hides its object through TaskOnClick, which both the Close button and a timer call. The timer is
 * started in `on_start`, not at each enabling, so it isn't renewed when the object is shown again.
 */
#include "core/helpers/desactive.h"

#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"

namespace rilobix {

void Desactive::describe(Type<Desactive>& type) {
  type.field("DesactiveAfterSeconds", &Desactive::DesactiveAfterSeconds)
      .field("Close", &Desactive::Close)
      .operation("TaskOnClick", &Desactive::TaskOnClick);
}

void Desactive::on_start() {
  if (Close) Close->clicked.add(*this, [this] { TaskOnClick(); });
  start_routine(hide_later());
}

Routine Desactive::hide_later() {
  co_await game_seconds(DesactiveAfterSeconds);
  TaskOnClick();
}

}  // namespace rilobix
