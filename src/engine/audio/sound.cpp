#include "engine/audio/sound.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/owned.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

constexpr std::size_t kFramesPerRead = 16384;

using SoundFile = Owned<SNDFILE, sf_close>;

SoundFile open_sound(const std::filesystem::path& file, int mode, SF_INFO& info) {
  SoundFile opened(sf_open(file.c_str(), mode, &info));
  if (!opened) {
    throw Error("{}: cannot {} the sound: {}", file.string(), mode == SFM_READ ? "read" : "write",
                sf_strerror(nullptr));
  }
  return opened;
}

}  // namespace

float Sound::sample_at(double seconds, int channel) const {
  const double position = seconds * rate;
  if (position < 0) return 0;
  const auto value = [&](std::size_t frame) {
    const std::size_t index = frame * channels + std::min(channel, channels - 1);
    return index < samples.size() ? samples[index] : 0.0f;
  };
  // A Catmull-Rom curve: straight lines would add a hiss to voices recorded at a low rate.
  const auto frame = static_cast<std::size_t>(position);
  const auto t = static_cast<float>(position - static_cast<double>(frame));
  const float a = frame > 0 ? value(frame - 1) : 0, b = value(frame), c = value(frame + 1),
              d = value(frame + 2);
  return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

SoundFormat read_sound_format(const std::filesystem::path& file) {
  SF_INFO info{};
  const SoundFile opened = open_sound(file, SFM_READ, info);
  if (info.frames == SF_COUNT_MAX) throw Error("{}: the sound is cut short", file.string());
  return {info.samplerate, info.channels, static_cast<std::size_t>(info.frames)};
}

Sound read_sound(const std::filesystem::path& file) {
  SF_INFO info{};
  const SoundFile opened = open_sound(file, SFM_READ, info);
  Sound sound{.rate = info.samplerate, .channels = info.channels};
  // In pieces, because a damaged header can claim any length.
  std::vector<float> piece(kFramesPerRead * sound.channels);
  while (const sf_count_t count = sf_read_float(opened.get(), piece.data(), std::ssize(piece))) {
    sound.samples.insert(sound.samples.end(), piece.begin(), piece.begin() + count);
  }
  if (sf_error(opened.get())) {
    throw Error("{}: cannot read the sound: {}", file.string(), sf_strerror(opened.get()));
  }
  sound.samples.shrink_to_fit();
  return sound;
}

std::filesystem::path write_wav(std::filesystem::path file, const Sound& sound) {
  if (!text::lower(file.string()).ends_with(".wav")) file += ".wav";
  log::info("Writing {}", file.string());
  std::error_code reported_by_open;
  std::filesystem::create_directories(file.parent_path(), reported_by_open);

  SF_INFO info{
      .samplerate = sound.rate, .channels = sound.channels, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
  SoundFile opened = open_sound(file, SFM_WRITE, info);
  sf_command(opened.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const sf_count_t count = std::ssize(sound.samples);
  if (sf_write_float(opened.get(), sound.samples.data(), count) != count || sf_close(opened.release()) != 0) {
    throw Error("{}: cannot write the whole sound", file.string());
  }
  return file;
}

}  // namespace rilobix
