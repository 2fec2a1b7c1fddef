/*
 * Takes finished messages and, under one mutex, hands them to the installed sink or, without one,
 * to a spdlog console logger on standard error.
 */
#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <mutex>

namespace rilobix::log {
namespace {

struct Output {
  Output() { console.set_pattern("%H:%M:%S.%e %l: %v"); }

  std::mutex mutex;
  Sink sink;
  spdlog::logger console{"rilobix", std::make_shared<spdlog::sinks::stderr_sink_st>()};
};

Output& output() {
  static Output instance;
  return instance;
}

}  // namespace

void write(Level level, std::string_view message) {
  // In the order of Level, whose value is the index: Level::warning is 2 and picks warn.
  constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info,
                                                   spdlog::level::warn, spdlog::level::err};
  const std::scoped_lock lock(output().mutex);
  if (output().sink) {
    // Runs with the mutex held, so a sink must not log or call redirect() itself.
    output().sink(level, message);
  } else {
    output().console.log(kLevels[static_cast<int>(level)], message);
  }
}

Sink redirect(Sink sink) {
  const std::scoped_lock lock(output().mutex);
  return std::exchange(output().sink, std::move(sink));
}

}  // namespace rilobix::log
