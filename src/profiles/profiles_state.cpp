#include "profiles/profiles_state.h"

namespace rilobix {

ProfilesState& profiles_state() { return Installed<ProfilesState>::current(); }

}  // namespace rilobix
