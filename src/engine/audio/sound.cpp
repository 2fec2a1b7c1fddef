#include "engine/audio/sound.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/owned.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

constexpr std::size_t kFramesPerRead = 16384;
// The course's longest voice takes 330 kB, and a learner's recording of a minute 6 MB. A sound is read whole,
// at twice its size as floats, so a file that a learner's folder can be made to hold is bounded.
constexpr std::uintmax_t kLargestSoundFile = 64 << 20;

using SoundFile = Owned<SNDFILE, sf_close>;

// A sound that is read, with the file below it, which goes after it.
struct OpenSound {
  files::OpenFile file;
  SoundFile sound;
};

// Without waiting on a FIFO or a device in the file's place, and within the bound.
OpenSound open_to_read(const std::filesystem::path& file, SF_INFO& info) {
  OpenSound opened;
  try {
    opened.file = files::open_at_most(file, kLargestSoundFile, "a sound");
  } catch (const files::TooLarge&) {
    throw;
  } catch (const Error& failure) {
    const std::string reason = text::replace(failure.what(), "cannot read " + file.string() + ": ", "");
    throw Error("{}: cannot read the sound: {}", file.string(), reason);
  }
  opened.sound.reset(sf_open_fd(opened.file.descriptor.get(), SFM_READ, &info, SF_FALSE));
  if (!opened.sound) throw Error("{}: cannot read the sound: {}", file.string(), sf_strerror(nullptr));
  return opened;
}

// A WAV file made in memory, for files::write to put in the place of whatever stands there.
class Memory {
 public:
  static SF_VIRTUAL_IO calls() {
    return {
        .get_filelen = [](void* self) { return of(self).length(); },
        .seek = [](sf_count_t offset, int whence, void* self) { return of(self).seek(offset, whence); },
        .read = [](void* bytes, sf_count_t count, void* self) { return of(self).read(bytes, count); },
        .write = [](const void* bytes, sf_count_t count, void* self) { return of(self).write(bytes, count); },
        .tell = [](void* self) { return of(self).position_; }};
  }
  std::string bytes;

 private:
  static Memory& of(void* self) { return *static_cast<Memory*>(self); }
  sf_count_t length() const { return std::ssize(bytes); }
  sf_count_t seek(sf_count_t offset, int whence) {
    const sf_count_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? position_ : length();
    if (from + offset < 0) return -1;
    return position_ = from + offset;
  }
  sf_count_t read(void* into, sf_count_t count) {
    const sf_count_t got = std::clamp<sf_count_t>(length() - position_, 0, count);
    std::copy_n(bytes.data() + position_, got, static_cast<char*>(into));
    position_ += got;
    return got;
  }
  sf_count_t write(const void* from, sf_count_t count) {
    if (length() < position_ + count) bytes.resize(static_cast<std::size_t>(position_ + count));
    std::copy_n(static_cast<const char*>(from), count, bytes.data() + position_);
    position_ += count;
    return count;
  }

  sf_count_t position_ = 0;
};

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
  const OpenSound opened = open_to_read(file, info);
  if (info.frames == SF_COUNT_MAX) throw Error("{}: the sound is cut short", file.string());
  return {info.samplerate, info.channels, static_cast<std::size_t>(info.frames)};
}

Sound read_sound(const std::filesystem::path& file) {
  SF_INFO info{};
  const OpenSound opened = open_to_read(file, info);
  Sound sound{.rate = info.samplerate, .channels = info.channels};
  // In pieces, because a damaged header can claim any length.
  std::vector<float> piece(kFramesPerRead * sound.channels);
  while (const sf_count_t count = sf_read_float(opened.sound.get(), piece.data(), std::ssize(piece))) {
    sound.samples.insert(sound.samples.end(), piece.begin(), piece.begin() + count);
  }
  if (sf_error(opened.sound.get())) {
    throw Error("{}: cannot read the sound: {}", file.string(), sf_strerror(opened.sound.get()));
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
  // Written whole in the file's place, so that a link there, which may lead out of the home, or a FIFO is
  // replaced rather than written through.
  Memory memory;
  SF_VIRTUAL_IO calls = Memory::calls();
  SoundFile opened(sf_open_virtual(&calls, SFM_WRITE, &info, &memory));
  if (!opened) throw Error("{}: cannot write the sound: {}", file.string(), sf_strerror(nullptr));
  sf_command(opened.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const sf_count_t count = std::ssize(sound.samples);
  if (sf_write_float(opened.get(), sound.samples.data(), count) != count || sf_close(opened.release()) != 0) {
    throw Error("{}: cannot write the whole sound", file.string());
  }
  files::write(file, memory.bytes);
  return file;
}

}  // namespace rilobix
