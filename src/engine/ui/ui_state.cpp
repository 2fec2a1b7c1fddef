/*
 * Looks up the currently installed UiState at each call.
 */
#include "engine/ui/ui_state.h"

namespace rilobix {

UiState& ui_state() { return Installed<UiState>::current(); }

UiEvents& ui_events() { return ui_state().events; }

}  // namespace rilobix
