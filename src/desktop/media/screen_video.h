#pragma once

namespace rilobix {

class Device;

// The activity's screen recorder, which films the window with the microphone's sound, and its gallery calls.
void define_screen_video(Device& device);

}  // namespace rilobix
