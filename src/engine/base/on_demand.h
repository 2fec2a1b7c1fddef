#pragma once

namespace rilobix {

// A function of a library that is loaded at the first call of one of its functions rather than with the app,
// so that a run that calls none of them spares the library's memory. The app is built against the library,
// so a missing one ends it, saying so in the log.
void* on_demand(const char* library, const char* name);

template <class Function>
Function* on_demand(const char* library, const char* name) {
  return reinterpret_cast<Function*>(on_demand(library, name));
}

}  // namespace rilobix
