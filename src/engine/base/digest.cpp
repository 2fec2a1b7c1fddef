/*
 * Computes SHA-256 with a function fetched from the crypto library at the first call and kept for
 * later ones.
 */
#include "engine/base/digest.h"

#include <fmt/format.h>
#include <openssl/sha.h>

#include <array>

#include "engine/base/error.h"
#include "engine/base/on_demand.h"

namespace rilobix {

std::string sha256(std::string_view bytes) {
  static auto* const hash = on_demand<decltype(SHA256)>(kCryptoLibrary, "SHA256");
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
  if (!hash(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data()))
    throw Error("SHA-256 is not available");
  // Two digits a byte, so that 10 gives "0a" and the length stays 64.
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace rilobix
