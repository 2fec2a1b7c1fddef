#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"

namespace rilobix {

// An open microphone, which listens for as long as it lives. Opened, read and closed on the main thread.
class MicrophoneStream {
 public:
  MicrophoneStream();
  virtual ~MicrophoneStream();
  MicrophoneStream(const MicrophoneStream&) = delete;
  MicrophoneStream& operator=(const MicrophoneStream&) = delete;

  // The mono samples captured since the last call, but for what came while the microphones were held.
  // Nothing else is lost, however rarely it is called.
  std::vector<float> read();
  // False for a stand-in that will never hear anything.
  virtual bool connected() const = 0;

 protected:
  // All that was captured since the last call.
  virtual std::vector<float> take() = 0;

 private:
  friend void hold_microphones(bool held);
  std::vector<float> before_hold_;
};

// While held, as in the background, what the open microphones capture is dropped, so that nothing said while
// the app was hidden is taken for an answer on its return. Called once a frame: the frame that holds them
// first counts as before, and the first frame after it drops what came until then.
void hold_microphones(bool held);

// The microphones of a machine.
class Microphones {
 public:
  virtual ~Microphones() = default;
  virtual std::vector<std::string> names() = 0;
  // An empty name is the default microphone. Never fails: one that does not open hears silence. Several
  // streams may be open at once.
  virtual std::unique_ptr<MicrophoneStream> open(std::string_view name, int rate) = 0;
};

// A microphone that follows the app's wall time, as a device captures on in the background too, and hears
// only what it is told: the stand-in on a machine without one, and the learner's voice in tests.
class SimulatedMicrophones : public Microphones {
 public:
  // What its streams say of themselves.
  bool connected = false;

  // Every stream hears `sound`, starting now.
  void say(Sound sound);

  std::vector<std::string> names() override;
  std::unique_ptr<MicrophoneStream> open(std::string_view name, int rate) override;

 private:
  struct Utterance {
    double start = 0;  // Wall time.
    Sound sound;
  };
  class Stream;

  std::shared_ptr<std::vector<Utterance>> said_ = std::make_shared<std::vector<Utterance>>();
};

// The host's microphones once it has installed them; until then, the simulated ones.
Microphones& microphones();
void install_microphones(std::unique_ptr<Microphones> microphones);

// A capture that takes memory only as it fills. After `seconds` it keeps what it has and lets the microphone
// go.
class MicrophoneRecording {
 public:
  MicrophoneRecording(std::string_view microphone, int seconds, int rate);

  const Sound& captured();
  // Releases the microphone and hands the sound over.
  Sound finish();

 private:
  std::unique_ptr<MicrophoneStream> stream_;
  std::size_t limit_;
  Sound sound_;
};

}  // namespace rilobix
