#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"

// eSpeak NG, as a program: its library has one global state and changes the process's locale. These take some
// tens of milliseconds, are safe from any thread, and throw when the program fails.
namespace rilobix::espeak {

struct Voice {
  std::string name = "fr";  // a language, and after "+" a variant
  // 1 is the voice's own.
  float pitch = 1;
  float speed = 1;
};

Sound speak(std::string_view text, const Voice& voice);

// The IPA of each French phrase.
std::vector<std::string> transcribe(const std::vector<std::string>& phrases);

}  // namespace rilobix::espeak
