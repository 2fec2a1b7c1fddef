/*
 * Offers the single call that registers the lesson scene's types.
 */
#pragma once

namespace rilobix {

class Registry;

void register_lesson_scene(Registry& registry);

}  // namespace rilobix
