#include "app/app.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/components.h"
#include "app/content_folders.h"
#include "core/lesson/scene_name.h"
#include "desktop/desktop_device.h"
#include "desktop/quit_signals.h"
#include "desktop/sound_card.h"
#include "desktop/window.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"

namespace rilobix {
namespace {

void create_folder(const std::filesystem::path& folder) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (failure) throw Error("cannot create {}: {}", folder.string(), failure.message());
}

// Before anything else is written, so that a second run on the same home leaves it as it was, the unfinished
// writes of the run that holds it among it.
std::unique_ptr<files::Lock> claim_home(const AppOptions& options) {
  folders().home = std::filesystem::absolute(options.home);
  folders().cache =
      options.cache.empty() ? folders().home / "cache" : std::filesystem::absolute(options.cache);
  create_folder(folders().home);
  auto lock = std::make_unique<files::Lock>(folders().home / kHomeLock);
  switch (lock->outcome()) {
    case files::Lock::Outcome::held:
      break;
    case files::Lock::Outcome::taken:
      throw HomeInUse("Rilo & Bix is already open on {}. Close it first, or give another --home.",
                      folders().home.string());
    case files::Lock::Outcome::unusable:
      // Without the lock nothing keeps a second run off the home.
      throw Error("Rilo & Bix cannot hold {}: {}. Remove it, or give another --home.",
                  folders().home.string(), lock->failure());
  }
  return lock;
}

void choose_folders(const AppOptions& options) {
  create_folder(folders().data());
  files::remove_unfinished(folders().data());

  assets().roots = built_in_content_folders();
  if (options.content.empty()) return;
  if (!std::filesystem::is_directory(options.content))
    throw Error("{} is not a folder", options.content.string());
  assets().roots.insert(assets().roots.begin(), options.content);
}

std::unique_ptr<Window> make_window(const AppOptions& options) {
  const bool watched = !options.virtual_start;
  // Compiling ahead takes the time that the opening scene waits on the learner. A run that starts in another
  // scene leaves the driver's compiler, and the memory that it takes, to that scene.
  const bool compile_ahead = options.compile_ahead.value_or(watched && options.scene == kOpeningScene);
  auto window =
      std::make_unique<Window>(Vec2(options.width, options.height),
                               watched ? Window::Display::kAny : Window::Display::kOffscreen, compile_ahead);
  service<Renderer>().set_drawing(watched);
  if (watched) window->activate();
  return window;
}

}  // namespace

App::App(const AppOptions& options) {
  if (options.virtual_start) app_clock().make_virtual(*options.virtual_start);
  if (options.seed) chance::seed(*options.seed);
  home_lock_ = claim_home(options);
  choose_folders(options);
  window_ = make_window(options);
  if (!options.virtual_start) sound_card_ = std::make_unique<SoundCard>();
  install_device(std::make_unique<DesktopDevice>());
  register_components(registry());
  if (!options.scene.empty()) scenes().load(options.scene);
}

App::~App() { world().shut_down(); }

App::Teardown::~Teardown() { destroy_services(); }

void App::frame(double real_seconds) {
  window_->poll_events();
  world().run_frame(real_seconds);
}

bool App::run() {
  using Seconds = std::chrono::duration<double>;
  QuitSignals quit_signals;
  auto previous = std::chrono::steady_clock::now();
  while (!lifecycle().has_quit()) {
    const auto start = std::chrono::steady_clock::now();
    if (quit_signals.take()) lifecycle().request_quit();
    frame(Seconds(start - std::exchange(previous, start)).count());
    if (scenes().active().name.empty()) return false;
    if (app_clock().frame() == 1) log::info("{}", kFirstFrameShown);
    std::this_thread::sleep_until(start + Seconds(1.0 / std::max(1, lifecycle().target_frame_rate)));
  }
  return true;
}

}  // namespace rilobix
