#pragma once

#include <string_view>

namespace rilobix {

namespace detail {
[[noreturn]] void no_state_installed(std::string_view subsystem);
[[noreturn]] void state_installed_twice(std::string_view subsystem);
}  // namespace detail

// A subsystem's state for one run: everything that the subsystem keeps between calls, beside its components,
// in one T. Its owner holds it, the app's `AppState` (app/app_state.h), or a tool or a test that drives the
// subsystem on its own, and it is installed for as long as it lives, so that a process that starts many apps
// starts each afresh. The subsystem reaches it through one accessor of its own that calls `current()`. Main
// thread only.
template <class T>
class Installed {
 public:
  Installed() {
    if (current_) detail::state_installed_twice(T::kSubsystem);
    current_ = &state_;
  }
  ~Installed() { current_ = nullptr; }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;

  // The one that is installed. Throws where none is: the caller runs outside an app.
  static T& current() {
    if (!current_) detail::no_state_installed(T::kSubsystem);
    return *current_;
  }
  // For destructors, which may run once the state is gone.
  static T* existing() { return current_; }

 private:
  T state_;
  static inline T* current_ = nullptr;
};

}  // namespace rilobix
