/*
 * Hooks input into the frame: a system in the input phase starts the input's frame, then passes
 * Escape on as the back key.
 */
#include "engine/input/register.h"

#include "engine/input/input_state.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/registry.h"

namespace rilobix {

void register_input(Registry& registry) {
  registry.system(Phase::input, [] {
    Input& input = input_state().input;
    input.begin_frame();
    if (input.key_pressed(Key::kEscape)) lifecycle().press_back_key();
  });
}

}  // namespace rilobix
