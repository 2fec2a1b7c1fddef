/*
 * Leads the core's code to the state installed for this run.
 */
#include "core/core_state.h"

namespace rilobix {

CoreState& core_state() { return Installed<CoreState>::current(); }

}  // namespace rilobix
