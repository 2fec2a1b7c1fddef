/*
 * Gives access to the network state of the current run.
 */
#include "engine/net/net_state.h"

namespace rilobix {

NetState& net_state() { return Installed<NetState>::current(); }

}  // namespace rilobix
