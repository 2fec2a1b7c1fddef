#include "app/app.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/components.h"
#include "app/content_folders.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/base/settings.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"

namespace rilobix {
namespace {

void choose_folders(const AppOptions& options) {
  folders().home = std::filesystem::absolute(options.home);
  std::error_code failure;
  std::filesystem::create_directories(folders().data(), failure);
  if (failure) throw Error("cannot create {}: {}", folders().data().string(), failure.message());

  assets().roots = built_in_content_folders();
  if (options.content.empty()) return;
  if (!std::filesystem::is_directory(options.content))
    throw Error("{} is not a folder", options.content.string());
  assets().roots.insert(assets().roots.begin(), options.content);
}

}  // namespace

App::App(const AppOptions& options) {
  if (options.virtual_start) app_clock().make_virtual(*options.virtual_start);
  if (options.seed) chance::seed(*options.seed);
  choose_folders(options);
  register_components(registry());
  if (!options.scene.empty()) scenes().load(options.scene);
}

App::~App() { world().shut_down(); }

App::Teardown::~Teardown() { destroy_services(); }

void App::frame(double real_seconds) { world().run_frame(real_seconds); }

bool App::run() {
  using Seconds = std::chrono::duration<double>;
  auto previous = std::chrono::steady_clock::now();
  while (!lifecycle().has_quit()) {
    const auto start = std::chrono::steady_clock::now();
    frame(Seconds(start - std::exchange(previous, start)).count());
    if (scenes().active().name.empty()) return false;
    std::this_thread::sleep_until(start + Seconds(1.0 / std::max(1, lifecycle().target_frame_rate)));
  }
  return true;
}

}  // namespace rilobix
