/*
 * Declares the function that registers the activity types, needing only a forward declaration of
 * Registry.
 */
#pragma once

namespace rilobix {

class Registry;

void register_activities(Registry& registry);

}  // namespace rilobix
