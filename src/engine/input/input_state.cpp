/*
 * Gives access to the input state of the current run.
 */
#include "engine/input/input_state.h"

namespace rilobix {

InputState& input_state() { return Installed<InputState>::current(); }

}  // namespace rilobix
