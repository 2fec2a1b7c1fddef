#pragma once

#include <vector>

#include "engine/scene/object.h"

// What a lesson asks of its stage. A stage, camera or mascot director that is missing is passed over.
namespace rilobix {

class AnimationsMapping;

// Loads the environments of the lesson's staging row.
void stage_lesson();

// Replaces the characters under `set` with those of the staging row, when one of the steps is a dialogue.
void spawn_characters(const Ref<Object>& set, const std::vector<Ref<Object>>& steps);

// A dialogue has the characters on stage and the camera closer; any other step has neither.
void stage_step(const Ref<Object>& set, Object& step);

// The director of the mascots, found from the lesson's canvas.
Ref<AnimationsMapping> mascot_director(const Object& canvas);

void animate_mascots(const Object& canvas, const Ref<Object>& step);
// The mascots, and the characters under `set`.
void rest_cast(const Object& canvas, const Ref<Object>& set);

}  // namespace rilobix
