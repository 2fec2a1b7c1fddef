/*
 * Opens SDL's audio and joins it to the engine: the mixer fills the playback device's buffers
 * through a callback, while recordings are polled from a queue that SDL fills. `SoundCard`
 * installs the microphones before it opens the speakers, so either works without the other. SDL
 * counts the starts of its audio subsystem, and the card and each open stream hold one, so the
 * order in which they are destroyed does not matter.
 */
#include "desktop/sound_card.h"

#include <SDL.h>

#include <memory>
#include <utility>

#include "engine/audio/audio_state.h"
#include "engine/audio/mixer.h"
#include "engine/base/log.h"

namespace rilobix {
namespace {

constexpr int kBufferFrames = 512;  // 12 ms: lips and timelines move at least once per drawn frame.
constexpr int kPlayback = 0, kCapture = 1;

// SDL converts between this and whatever the device does.
SDL_AudioSpec float_format(int rate, int channels) {
  return {.freq = rate,
          .format = AUDIO_F32SYS,
          .channels = static_cast<Uint8>(channels),
          .samples = kBufferFrames};
}

// SDL calls this on its own audio thread, with a size in bytes: 4096 bytes make 1024 floats,
// counted over all channels.
void render_mixer(void* mixer, Uint8* bytes, int size) {
  static_cast<Mixer*>(mixer)->render({reinterpret_cast<float*>(bytes), size / sizeof(float)});
}

// Keeps SDL's audio running while it lives, since a recording may outlast the SoundCard.
class DeviceStream : public MicrophoneStream {
 public:
  // `open` counts the streams of the device that are open, this one among them while it lives.
  DeviceStream(SDL_AudioDeviceID device, std::shared_ptr<int> open)
      : device_(device), open_(std::move(open)) {
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    // SDL opens devices paused, and nothing is captured until this call.
    SDL_PauseAudioDevice(device_, 0);
    ++*open_;
  }
  ~DeviceStream() override {
    --*open_;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool connected() const override { return std::string_view(SDL_GetCurrentAudioDriver()) != "dummy"; }

  // Never waits: it returns what has queued up since the last call, perhaps nothing. The second
  // resize trims the buffer to what was really dequeued.
  std::vector<float> take() override {
    std::vector<float> samples(SDL_GetQueuedAudioSize(device_) / sizeof(float));
    samples.resize(SDL_DequeueAudio(device_, samples.data(), samples.size() * sizeof(float)) / sizeof(float));
    return samples;
  }

 private:
  SDL_AudioDeviceID device_;
  std::shared_ptr<int> open_;
};

class DeviceMicrophones : public Microphones {
 public:
  std::vector<std::string> names() override {
    std::vector<std::string> names = {kDefaultName};
    for (int index = 0, count = SDL_GetNumAudioDevices(kCapture); index < count; ++index) {
      if (const char* name = SDL_GetAudioDeviceName(index, kCapture)) names.push_back(name);
    }
    return names;
  }

  std::unique_ptr<MicrophoneStream> open(std::string_view name, int rate) override {
    const SDL_AudioSpec format = float_format(rate, 1);
    // SDL needs a terminated string, which a view does not promise. A null name asks it for the
    // default device.
    const std::string terminated(name);
    const char* chosen = name.empty() || name == kDefaultName ? nullptr : terminated.c_str();
    if (const SDL_AudioDeviceID device = SDL_OpenAudioDevice(chosen, kCapture, &format, nullptr, 0)) {
      // The count is shared, so a stream can still lower it after these microphones are gone.
      return std::make_unique<DeviceStream>(device, open_);
    }
    // A system that has only one microphone lends it to one stream at a time.
    if (*open_ > 0) {
      if (!std::exchange(warned_in_use_, true))
        log::warning("The microphone is held by another recording, so this one is silent: {}",
                     SDL_GetError());
    } else if (!std::exchange(warned_, true)) {
      log::warning("No microphone, so recordings are silent: {}", SDL_GetError());
    }
    return audio_state().simulated_microphones.open(name, rate);
  }

 private:
  static constexpr const char* kDefaultName = "Default microphone";

  std::shared_ptr<int> open_ = std::make_shared<int>(0);
  bool warned_ = false;
  bool warned_in_use_ = false;
};

}  // namespace

SoundCard::SoundCard() : started_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
  if (!started_) {
    log::warning("No sound system, so there is no sound and no microphone: {}", SDL_GetError());
    return;
  }
  install_microphones(std::make_unique<DeviceMicrophones>());

  SDL_AudioSpec format = float_format(Mixer::kRate, Mixer::kChannels);
  format.callback = render_mixer;
  format.userdata = &mixer();
  output_ = SDL_OpenAudioDevice(nullptr, kPlayback, &format, nullptr, 0);
  if (!output_) {
    log::warning("No sound card, so there is no sound: {}", SDL_GetError());
    return;
  }
  mixer().set_has_output(true);
  SDL_PauseAudioDevice(output_, 0);
}

SoundCard::~SoundCard() {
  if (!started_) return;
  // Closing waits for a running callback, so `render_mixer` is not called after this line.
  if (output_) SDL_CloseAudioDevice(output_);
  mixer().set_has_output(false);
  install_microphones(nullptr);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace rilobix
