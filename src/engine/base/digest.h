#pragma once

#include <string>
#include <string_view>

namespace rilobix {

// 64 lower-case hexadecimal digits.
std::string sha256(std::string_view bytes);

}  // namespace rilobix
