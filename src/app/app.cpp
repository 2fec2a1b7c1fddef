#include "app/app.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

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
#include "engine/scene/assets.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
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

// A row of the interface's dictionary, such as the one keyed "course_already_open": in the language of the
// learner who played last, and in the one the texts are authored in, which stands for the first where the
// row lacks it. It reads the profiles' listing and the dictionary's file, and writes nothing, so that a
// second run may call it.
struct Row {
  std::string in_the_learners_language;
  std::string as_authored;
};
Row in_the_last_learners_language(std::string_view key) {
  constexpr std::string_view kDictionary = "prefabs/Localization";
  constexpr std::string_view kYaml[] = {".yaml"};
  const std::shared_ptr<ListedProfile> learner = last_user(StoredProfiles::FindUsers());
  const std::string language = learner ? std::string(learner->languageApp) : "";
  const std::optional<AssetFile> file = assets().locate(kDictionary, kYaml);
  if (!file) throw Error("{} is missing", kDictionary);
  const Node prefab = file->yaml();
  const Node& translator = prefab.at("LabelsTranslotor");
  const std::string& authored_in = translator.at("defaultLanguage").as_text();
  const auto is_language = [](const Node& entry, std::string_view name) {
    return (std::string(name.substr(name.rfind('/') + 1)) + "-").starts_with(entry.key() + "-");
  };
  for (const Node& row : translator.at("dictionnary").items()) {
    const Node* row_key = row.is_map() ? row.find("key") : nullptr;
    if (!row_key || row_key->as_text() != key) continue;
    const Node* learners = nullptr;
    const Node* authored = nullptr;
    for (const Node& entry : row.entries()) {
      if (entry.key() == "key") continue;
      if (!learners && !language.empty() && is_language(entry, language)) learners = &entry;
      if (!authored && is_language(entry, authored_in)) authored = &entry;
    }
    if (!authored) authored = learners;
    if (authored) return {(learners ? learners : authored)->as_text(), authored->as_text()};
  }
  throw Error("{} has no row \"{}\"", file->path.string(), key);
}

// What a second start tells a parent, who may not read English nor know of folders. Where the box may not
// draw the learner's script, the authored text follows on a line of its own.
std::string course_already_open() {
  try {
    const Row row = in_the_last_learners_language("course_already_open");
    if (message_box_draws(row.in_the_learners_language)) return row.in_the_learners_language;
    return row.in_the_learners_language + "\n" + row.as_authored;
  } catch (const std::exception& failure) {
    log::warning("the message box is in English: {}", failure.what());
    return "Rilo & Bix is already open. Close it first.";
  }
}

bool is_read_only(const std::filesystem::path& folder) { return ::access(folder.c_str(), W_OK) != 0; }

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
      assets().roots = content_folders(options);
      throw HomeInUse(folders().home, course_already_open());
    case files::Lock::Outcome::unusable:
      // Without the lock nothing keeps a second run off the home; on one where nothing can be written, no
      // run can write over another's profiles either.
      if (!is_read_only(folders().home)) {
        throw Error("Rilo & Bix cannot hold {}: {}. Remove it, or give another --home.",
                    folders().home.string(), lock->failure());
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
  service<Renderer>().set_drawing(watched);
  if (watched) window->activate();
  return window;
}

}  // namespace

HomeInUse::HomeInUse(const std::filesystem::path& home, std::string for_a_parent)
    : Error("Rilo & Bix is already open on {}. Close it first, or give another --home.", home.string()),
      for_a_parent_(std::move(for_a_parent)) {}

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

App::~App() {
  window_->end_warm_up();
  world().shut_down();
}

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
