/*
 * Declares the one call that registers the dialogue types.
 */
#pragma once

namespace rilobix {

class Registry;

void register_dialogue(Registry& registry);

}  // namespace rilobix
