#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <utility>

namespace rilobix {

// A failure whose message is fit for the log. The engine catches it at every callback and goes on.
class Error : public std::runtime_error {
 public:
  template <class... Args>
  explicit Error(fmt::format_string<Args...> format, Args&&... args)
      : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

}  // namespace rilobix
