#pragma once

#include <string>
#include <string_view>

namespace rilobix {

// The library of digests, which is loaded at their first use (see on_demand.h), with the TLS libraries that
// the first request to the server loads too.
inline constexpr const char* kCryptoLibrary = "libcrypto.so.3";

// 64 lower-case hexadecimal digits.
std::string sha256(std::string_view bytes);

}  // namespace rilobix
