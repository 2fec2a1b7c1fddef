#include "app/app.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/components.h"
#include "app/content_folders.h"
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

void choose_folders(const AppOptions& options) {
  folders().home = std::filesystem::absolute(options.home);
  folders().cache =
      options.cache.empty() ? folders().home / "cache" : std::filesystem::absolute(options.cache);
  std::error_code failure;
  std::filesystem::create_directories(folders().data(), failure);
  if (failure) throw Error("cannot create {}: {}", folders().data().string(), failure.message());
  files::remove_unfinished(folders().data());

  assets().roots = built_in_content_folders();
  if (options.content.empty()) return;
  if (!std::filesystem::is_directory(options.content))
    throw Error("{} is not a folder", options.content.string());
  assets().roots.insert(assets().roots.begin(), options.content);
}

std::unique_ptr<Window> make_window(const AppOptions& options) {
  const bool watched = !options.virtual_start;
  auto window =
      std::make_unique<Window>(Vec2(options.width, options.height),
                               watched ? Window::Display::kAny : Window::Display::kOffscreen, watched);
  service<Renderer>().set_drawing(watched);
  if (watched) window->activate();
  return window;
}

}  // namespace

App::App(const AppOptions& options) {
  if (options.virtual_start) app_clock().make_virtual(*options.virtual_start);
  if (options.seed) chance::seed(*options.seed);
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
