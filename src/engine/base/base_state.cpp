/*
 * Hands out the BaseState that Installed holds as the current one.
 */
#include "engine/base/base_state.h"

namespace rilobix {

BaseState& base_state() { return Installed<BaseState>::current(); }

}  // namespace rilobix
