#pragma once

#include <cstdint>

namespace rilobix {

// Plays the mixer through the machine's speakers and offers its microphones, for as long as it lives. Where
// either is missing it says so once, and the engine's silent stand-in stays in place.
class SoundCard {
 public:
  SoundCard();
  ~SoundCard();
  SoundCard(const SoundCard&) = delete;
  SoundCard& operator=(const SoundCard&) = delete;

 private:
  bool started_ = false;
  std::uint32_t output_ = 0;
};

}  // namespace rilobix
