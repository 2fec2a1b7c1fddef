#pragma once

#include "engine/scene/object.h"

namespace rilobix {

// What the stepper sets back in the lesson around it. These pass over whatever the scene lacks.

// The exercises of the step, as far as they are showing.
void restart_exercises(const Ref<Object>& step);
// The checker, and the pronunciation exercise that is showing.
void restart_spoken_exercise();
// The first tile and the first shuffler under "Tasks".
void restart_first_board();
// The mover of "Set".
void reset_scenery();

}  // namespace rilobix
