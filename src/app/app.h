#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "desktop/message_window.h"
#include "engine/base/date_time.h"
#include "engine/base/error.h"

namespace rilobix {

namespace files {
class Lock;
}
class SoundCard;
struct AppState;
class Window;

// The line of the log by which the launch is timed.
inline constexpr const char* kFirstFrameShown = "The first frame is shown";
// The file in the home that a run holds, so that two runs never write over each other's profiles.
inline constexpr const char* kHomeLock = "rilobix.lock";

// A start that ends before it has written anything, because of the home. `what()` is for the terminal, with
// the home's path, the reason and the option that chooses another; `for_a_parent()` says it in plain words,
// in the last learner's language.
class HomeRefused : public Error {
 public:
  HomeRefused(std::string for_the_terminal, Message for_a_parent);

  const Message& for_a_parent() const { return for_a_parent_; }

 private:
  Message for_a_parent_;
};

struct AppOptions {
  std::filesystem::path home;
  // What can be made again. Empty: "cache" inside the home.
  std::filesystem::path cache;
  // Searched before the built-in content.
  std::filesystem::path content;
  // Empty: no scene is loaded.
  std::string scene = "Opening Scene";
  int width = 1280;
  int height = 720;

  // Tests fix the calendar and the dice, and step the frames themselves. Their window is offscreen, and
  // is drawn only for a capture.
  std::optional<DateTime> virtual_start;
  std::optional<std::uint32_t> seed;
  // Whether the GL driver is given every shader to compile, on a thread of its own, once the first frame is
  // shown. Unset: on the real clock, when the first scene is the opening scene.
  std::optional<bool> compile_ahead;
};

// One run of the course. There is one at a time, and destroying it leaves nothing behind for the next.
class App {
 public:
  // Throws HomeRefused while another run holds the home, or when the home cannot be made or locked; and Error
  // when the profiles or content folder cannot be used, or no window opens. The first scene loads at the
  // first frame.
  explicit App(const AppOptions& options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Takes the window's events, and then runs the frame.
  void frame(double real_seconds);

  // Runs frames in real time until the app quits. False when the first scene could not be loaded.
  bool run();

 private:
  // Let go only once everything is saved, the last writes of the teardown among it.
  std::unique_ptr<files::Lock> home_lock_;
  // After the scenes, which may still use it as they end; also when the constructor throws.
  std::unique_ptr<AppState> state_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SoundCard> sound_card_;  // None on the virtual clock, which drives the mixer itself.
};

}  // namespace rilobix
