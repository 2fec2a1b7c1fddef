#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace rilobix {

// The shape of a sound. A frame is one sample of every channel.
struct SoundFormat {
  int rate = 44100;  // Frames a second.
  int channels = 1;
  std::size_t frames = 0;

  double seconds() const { return static_cast<double>(frames) / rate; }
};

// Decoded sound: samples from -1 to 1, the channels of each frame side by side.
struct Sound {
  std::vector<float> samples;
  int rate = 44100;
  int channels = 1;

  SoundFormat format() const { return {rate, channels, samples.size() / static_cast<std::size_t>(channels)}; }
  // The value at any time, interpolated; silence outside the sound. A channel that the sound
  // lacks reads as its last one, so mono plays on both sides.
  float sample_at(double seconds, int channel) const;
};

// Reads only the header. Throws an Error that names the file.
SoundFormat read_sound_format(const std::filesystem::path& file);
// Decodes anything libsndfile knows. Throws an Error that names the file.
Sound read_sound(const std::filesystem::path& file);

// Writes 16-bit PCM, creating missing folders and adding ".wav" unless the name ends so in any
// case. Logs and returns the path written; throws an Error when it cannot write.
std::filesystem::path write_wav(std::filesystem::path file, const Sound& sound);

}  // namespace rilobix
