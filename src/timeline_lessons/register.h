/*
 * Declares the one function that registers the timeline lesson components.
 */
#pragma once

namespace rilobix {

class Registry;

void register_timeline_lessons(Registry& registry);

}  // namespace rilobix
