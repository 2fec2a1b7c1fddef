#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace rilobix {

// The optional parts of a lesson scene. These pass over whatever is missing.

// The first object tagged "CanvasAll".
Ref<Object> lesson_canvas();

void set_shown(const Ref<Object>& object, bool shown);
// By the enabled flag of the object's own image.
void show_image(const Ref<Object>& object, bool shown);

// Of the first label on the object or below it, inactive ones included.
std::string first_text(const Ref<Object>& object);
void set_first_text(const Ref<Object>& object, std::string_view text);

// The objects trade their local positions at random.
void shuffle_places(const std::vector<Ref<Object>>& objects);

}  // namespace rilobix
