#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "core/save/profile_codec.h"
#include "engine/base/base_state.h"

// Whatever is accepted as a profile must survive a save and a load unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace rilobix;
  const Installed<BaseState> base;  // A session's records read the clock.
  UserData profile;
  try {
    profile = decode_profile({reinterpret_cast<const char*>(bytes), size});
  } catch (const std::runtime_error&) {
    return 0;
  }
  const std::string saved = encode_profile(profile);
  if (encode_profile(decode_profile(saved)) != saved) std::abort();
  return 0;
}
