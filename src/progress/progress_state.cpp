#include "progress/progress_state.h"

namespace rilobix {

ProgressState& progress_state() { return Installed<ProgressState>::current(); }

}  // namespace rilobix
