#pragma once

#include <string>

#include "engine/text/text_style.h"

namespace rilobix {

// What a start that cannot go on tells a parent, who may not read English nor know of folders.
struct Message {
  std::string text;
  std::string button;  // which closes it, such as "OK"
  Direction direction = Direction::from_text;
};

// The line of the log that gives a message's text, and its button's in brackets.
inline constexpr const char* kMessageBox = "A message box says";

// Logs the message, and shows it in a small window of its own, drawn with the app's text so that every
// script is joined and reads in its direction, until its button, Enter, Escape or the window's close ends
// it. No window opens where there is no display, or when SDL_VIDEODRIVER asks for none. It draws without GL,
// so that it writes no shader cache, and uses the engine's text state, which the caller holds.
void show_message_window(const Message& message);

}  // namespace rilobix
