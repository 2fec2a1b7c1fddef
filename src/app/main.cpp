#include <CLI/CLI.hpp>

#include <cstdlib>

#include "app/app.h"
#include "desktop/message_window.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/engine_state.h"

#if defined(__SANITIZE_THREAD__)
// The software GL driver's own threads hand its fences and their mutexes over with atomics that
// ThreadSanitizer cannot see, being built without it, so that a fence that the window's drawing lets go of
// reads as a race with the thread that rasterised it. Nothing of ours is in those reports.
extern "C" const char* __tsan_default_suppressions() { return "race:swrast_dri.so\n"; }
#endif

namespace rilobix {
namespace {

// The app's folder in one of the user's XDG folders, such as XDG_DATA_HOME or else ~/.local/share.
std::filesystem::path user_folder(const char* variable, const char* otherwise_in_home) {
  const std::filesystem::path chosen = setting(variable);
  return (chosen.is_absolute() ? chosen : std::filesystem::path(setting("HOME")) / otherwise_in_home) /
         "rilobix";
}

void read_size(const std::string& size, AppOptions& options) {
  constexpr int kShortestSide = 200;
  constexpr int kLongestSide = 8192;
  const std::vector<std::string> sides = text::split(size, "x");
  options.width = text::parse_int(sides.front()).value_or(0);
  options.height = sides.size() == 2 ? text::parse_int(sides.back()).value_or(0) : 0;
  if (std::min(options.width, options.height) < kShortestSide ||
      std::max(options.width, options.height) > kLongestSide) {
    throw CLI::ValidationError("--size", "expected a size such as 1280x720");
  }
}

int run(int argc, char** argv) {
  AppOptions options{.home = user_folder("XDG_DATA_HOME", ".local/share")};
  CLI::App command_line("Rilo & Bix, a course of French as a foreign language");
  command_line.add_option("--home", options.home, "Where profiles and recordings are kept")->type_name("DIR");
  command_line.add_option("--content", options.content, "Content to search before the built-in course")
      ->type_name("DIR");
  command_line.add_option("--scene", options.scene, "The scene to start in")->type_name("NAME");
  command_line
      .add_option_function<std::string>(
          "--size", [&](const std::string& size) { read_size(size, options); }, "The size of the window")
      ->type_name("WxH");
  CLI11_PARSE(command_line, argc, argv);
  // A home that was chosen keeps everything, so that a trial run leaves the user's own folders alone.
  if (command_line.count("--home") == 0) options.cache = user_folder("XDG_CACHE_HOME", ".cache");
  return App(options).run() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace rilobix

int main(int argc, char** argv) {
  try {
    return rilobix::run(argc, argv);
  } catch (const rilobix::HomeRefused& refused) {
    rilobix::log::error("{}", refused.what());
    // Drawn with the engine's text, in states of its own once the app's are gone.
    const rilobix::EngineState engine;
    rilobix::show_message_window(refused.for_a_parent());
    return EXIT_FAILURE;
  } catch (const std::exception& failure) {
    rilobix::log::error("{}", failure.what());
    return EXIT_FAILURE;
  }
}
