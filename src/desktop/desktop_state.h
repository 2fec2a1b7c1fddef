#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/media/screen_filming.h"
#include "desktop/speech/recognizer_thread.h"
#include "desktop/speech/speaker.h"
#include "desktop/speech/speech_requests.h"
#include "engine/base/state.h"
#include "engine/scene/routine.h"

namespace rilobix {

// What the desktop's answers to the device keep for one run of the app, beside their components. The window
// and the sound card are the app's own.
struct DesktopState {
  static constexpr std::string_view kSubsystem = "desktop";

  // The toasts that wait for their turn, and the one that is shown.
  struct Toasts {
    std::deque<std::string> waiting;
    Running showing;
  };
  Toasts toasts;
  // Where the picture chooser was last left, to open there again.
  std::filesystem::path last_picture_folder;
  // The speech prompt, the recognisers that the course made and the one listening session.
  SpeechInput speech_input;
  // Each made at its first use: it starts a thread, or reads its settings, as it is made.
  std::optional<ScreenVideo> screen_video;
  std::optional<Speaker> speaker;
  std::optional<RecognizerThread> recognizer_thread;
};

DesktopState& desktop_state();

}  // namespace rilobix
