#pragma once

#include "engine/scene/object.h"

namespace rilobix {

// Shows or hides what the learner's subtitle switch governs in a step. It goes by the objects' names.
void show_step_texts(const Ref<Object>& step, bool shown);
// Takes its subtitle panel and its karaoke back to the beginning.
void clear_step_texts(const Object& step);

}  // namespace rilobix
