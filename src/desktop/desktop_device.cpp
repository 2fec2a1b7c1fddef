/*
 * Gives the desktop's side of the device interface. The constructor creates the media object and
 * hands the device to the speech and video set-up functions, while the identifier is worked out
 * afresh at each call and toasts go to a queue.
 */
#include "desktop/desktop_device.h"

#include <openssl/hmac.h>

#include <array>
#include <fstream>
#include <span>
#include <string_view>

#include "desktop/media/desktop_media.h"
#include "desktop/media/screen_video.h"
#include "desktop/speech/speech_input.h"
#include "desktop/speech/speech_output.h"
#include "desktop/toasts.h"
#include "engine/base/digest.h"
#include "engine/base/on_demand.h"

namespace rilobix {

DesktopDevice::DesktopDevice() : media_(std::make_unique<DesktopMedia>()) {
  // media_ is built before the body runs, so media() already works during these calls.
  define_speech_input(*this);
  define_speech_output(*this);
  define_screen_video(*this);
}

DesktopDevice::~DesktopDevice() = default;

// The machine's own id must not leave it, so this is a keyed digest that is of no use to another program.
std::string DesktopDevice::unique_identifier() {
  constexpr std::string_view kApplication = "rilobix";
  constexpr std::size_t kBytes = 16;
  std::string machine;
  // Reading one word leaves out the line break. A missing or empty file gives an empty identifier,
  // as a failed digest does, so callers must expect one.
  if (!(std::ifstream("/etc/machine-id") >> machine)) return {};
  // Looked up at the first call that gets this far, then kept for later ones.
  static auto* const keyed_digest = on_demand<decltype(HMAC)>(kCryptoLibrary, "HMAC");
  static auto* const sha256 = on_demand<decltype(EVP_sha256)>(kCryptoLibrary, "EVP_sha256");
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
  // The machine id is the key and the application's name the message, so one machine gets the same
  // identifier every time.
  if (!keyed_digest(sha256(), machine.data(), static_cast<int>(machine.size()),
                    reinterpret_cast<const unsigned char*>(kApplication.data()), kApplication.size(),
                    digest.data(), nullptr))
    return {};
  std::string identifier;
  // SHA-256 fills 32 bytes, of which the first 16 are kept. Each becomes two digits, 10 being
  // "0a", so the identifier is 32 characters long.
  for (const unsigned char byte : std::span(digest).first(kBytes)) identifier += fmt::format("{:02x}", byte);
  return identifier;
}

void DesktopDevice::show_toast(const std::string& message) { queue_toast(message); }

}  // namespace rilobix
