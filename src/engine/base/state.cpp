/*
 * Throws the errors of Installed here, so that the template's header does without the Error
 * header.
 */
#include "engine/base/state.h"

#include "engine/base/error.h"

namespace rilobix {

void detail::no_state_installed(std::string_view subsystem) {
  throw Error("the {} state is used outside an app, which holds it", subsystem);
}

void detail::state_installed_twice(std::string_view subsystem) {
  throw Error("the {} state is held twice: one app runs at a time", subsystem);
}

}  // namespace rilobix
