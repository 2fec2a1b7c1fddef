/*
 * Hands out the currently installed timeline state, where the track readers live.
 */
#include "engine/timeline/timeline_state.h"

namespace rilobix {

TimelineState& timeline_state() { return Installed<TimelineState>::current(); }

}  // namespace rilobix
