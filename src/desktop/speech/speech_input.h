#pragma once

namespace rilobix {

class Device;

// Answers the calls to the speech prompt and to the on-device recogniser. One of them listens at a time.
void define_speech_input(Device& device);

}  // namespace rilobix
