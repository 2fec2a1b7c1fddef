/*
 * Turns a C++ type into its short readable name, which also serves the error for a missing Ref.
 */
#include "engine/scene/ref.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/base/error.h"

namespace rilobix {

std::string type_name(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
  std::string name = demangled ? demangled.get() : type.name();
  if (name.ends_with('*')) name.pop_back();
  // Searching back from the first "<" ignores scopes inside template arguments: a::Box<b::Item>
  // gives Box<b::Item>.
  const std::size_t scope = name.rfind("::", name.find('<'));
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

void detail::throw_missing(const std::type_info& pointer_type) {
  throw Error("a missing {} was used", type_name(pointer_type));
}

}  // namespace rilobix
