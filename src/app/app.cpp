#include "app/app.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/components.h"
#include "app/content_folders.h"
#include "core/languages/label_translator.h"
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
#include "engine/scene/assets.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/text/text_style.h"
#include "profiles/opening/profile_rules.h"

namespace rilobix {
namespace {

void create_folder(const std::filesystem::path& folder) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (failure) throw Error("cannot create {}: {}", folder.string(), failure.message());
}

std::vector<std::filesystem::path> content_folders(const AppOptions& options) {
  std::vector<std::filesystem::path> roots = built_in_content_folders();
  if (options.content.empty()) return roots;
  if (!std::filesystem::is_directory(options.content))
    throw Error("{} is not a folder", options.content.string());
  roots.insert(roots.begin(), options.content);
  return roots;
}

// What a start that ends tells a parent, who may not read English nor know of folders.
Message for_a_parent(std::string_view key, std::string_view in_english) {
  try {
    const std::shared_ptr<ListedProfile> learner = last_user(StoredProfiles::FindUsers());
    const std::string_view keys[] = {key, "message_ok"};
    const std::vector<Wording> found =
        dictionary_rows(keys, learner ? std::string_view(learner->languageApp) : "");
    return {found[0].text, found[1].text, direction_of_language(found[0].language)};
  } catch (const std::exception& failure) {
    log::warning("the message is in English: {}", failure.what());
    return {std::string(in_english), "OK", Direction::left_to_right};
  }
}

bool is_read_only(const std::filesystem::path& folder) { return ::access(folder.c_str(), W_OK) != 0; }

// Before anything else is written, so that a second run on the same home leaves it as it was, the unfinished
// writes of the run that holds it among it.
std::unique_ptr<files::Lock> claim_home(const AppOptions& options) {
  folders().home = std::filesystem::absolute(options.home);
  folders().cache =
      options.cache.empty() ? folders().home / "cache" : std::filesystem::absolute(options.cache);
  const auto cannot_open = [&](const std::string& why) {
    assets().roots = content_folders(options);
    return HomeRefused(why, for_a_parent("course_cannot_open_its_folder",
                                         "Rilo & Bix cannot open its folder. Ask for help."));
  };
  try {
    create_folder(folders().home);
  } catch (const std::exception& failure) {
    throw cannot_open(fmt::format("Rilo & Bix {}. Give another --home.", failure.what()));
  }
  auto lock = std::make_unique<files::Lock>(folders().home / kHomeLock);
  switch (lock->outcome()) {
    case files::Lock::Outcome::held:
      break;
    case files::Lock::Outcome::taken:
      assets().roots = content_folders(options);
      throw HomeRefused(
          fmt::format("Rilo & Bix is already open on {}. Close it first, or give another --home.",
                      folders().home.string()),
          for_a_parent("course_already_open", "Rilo & Bix is already open. Close it first."));
    case files::Lock::Outcome::unusable:
      // Without the lock nothing keeps a second run off the home; on one where nothing can be written, no
      // run can write over another's profiles either.
      if (!is_read_only(folders().home)) {
        throw cannot_open(fmt::format("Rilo & Bix cannot hold {}: {}. Remove it, or give another --home.",
                                      folders().home.string(), lock->failure()));
      }
      log::warning("{}; the home is read-only, so nothing keeps a second run off it", lock->failure());
      break;
  }
  return lock;
}

void choose_folders(const AppOptions& options) {
  try {
    create_folder(folders().data());
  } catch (const std::exception& failure) {
    // A read-only home that was never used runs as one whose profiles folder was removed: every save is
    // refused and kept in memory.
    if (!is_read_only(folders().home)) throw;
    log::warning("{}; nothing can be saved", failure.what());
  }
  files::remove_unfinished(folders().data());
  // And those of the learners' recordings, in folders of their own; a link may lead out of the home.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folders().data(), ignored)) {
    if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) files::remove_unfinished(entry.path());
  }

  assets().roots = content_folders(options);
}

std::unique_ptr<Window> make_window(const AppOptions& options) {
  const bool watched = !options.virtual_start;
  // Compiling ahead takes the time that the opening scene waits on the learner. A run that starts in another
  // scene leaves the driver's compiler, and the memory that it takes, to that scene.
  const bool compile_ahead = options.compile_ahead.value_or(watched && options.scene == kOpeningScene);
  auto window =
      std::make_unique<Window>(Vec2(options.width, options.height),
                               watched ? Window::Display::kAny : Window::Display::kOffscreen, compile_ahead);
  renderer().set_drawing(watched);
  if (watched) window->activate();
  return window;
}

}  // namespace

HomeRefused::HomeRefused(std::string for_the_terminal, Message for_a_parent)
    : Error("{}", for_the_terminal), for_a_parent_(std::move(for_a_parent)) {}

App::App(const AppOptions& options) : state_(std::make_unique<AppState>()) {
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

App::~App() {
  window_->end_warm_up();
  world().shut_down();
}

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
