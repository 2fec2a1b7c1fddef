#pragma once

namespace rilobix {

namespace detail {
void at_teardown(void (*destroy)());

template <class T>
inline T* service_instance = nullptr;
}  // namespace detail

// The app's one T, made at first use and destroyed when the app is torn down, so that the next app in the
// process starts afresh. The engine's state lives here, and that of the save files and the uploads; the
// desktop host and each other subsystem of the course keep theirs in one state that the app holds (state.h).
// Main thread only.
template <class T>
T& service() {
  if (!detail::service_instance<T>) {
    detail::service_instance<T> = new T();
    detail::at_teardown([] {
      delete detail::service_instance<T>;
      detail::service_instance<T> = nullptr;
    });
  }
  return *detail::service_instance<T>;
}

// For destructors, which must not bring a service back to life.
template <class T>
T* existing_service() {
  return detail::service_instance<T>;
}

// Destroys the services, newest first: one that uses another in its constructor may still do so in its
// destructor.
void destroy_services();

}  // namespace rilobix
