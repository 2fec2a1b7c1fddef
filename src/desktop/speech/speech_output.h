#pragma once

namespace rilobix {

class Device;

// Answers the calls to the text-to-speech plugin with eSpeak NG, played through the mixer.
void define_speech_output(Device& device);

}  // namespace rilobix
