#pragma once

#include "engine/scene/object.h"

namespace rilobix {

class DrawList;

// Adds what every canvas shows, from the bottom one up.
void paint_canvases(DrawList& list);
// The renderer's pass.
void draw_canvases();

// The object of the topmost graphic that catches the pointer at a window position.
Ref<Object> object_at(Vec2 position);

}  // namespace rilobix
