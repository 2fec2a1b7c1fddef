#pragma once

#include "core/records/user_data.h"

namespace rilobix {

// A learner with 22 modules of 8 lessons and 100 unsent sessions; or the save file that the environment
// variable RILOBIX_LARGE_PROFILE names, to measure on a real one.
UserData large_profile();

}  // namespace rilobix
