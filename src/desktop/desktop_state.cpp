/*
 * Hands out the DesktopState that is installed as the current one.
 */
#include "desktop/desktop_state.h"

namespace rilobix {

DesktopState& desktop_state() { return Installed<DesktopState>::current(); }

}  // namespace rilobix
