#pragma once

#include <memory>

namespace rilobix {

namespace detail {
template <auto release>
struct Release {
  template <class T>
  void operator()(T* object) const {
    release(object);
  }
};
}  // namespace detail

// An object of a C library, with the function that frees it: Owned<SDL_Window, SDL_DestroyWindow>.
template <class T, auto release>
using Owned = std::unique_ptr<T, detail::Release<release>>;

}  // namespace rilobix
