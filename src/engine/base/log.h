#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>
#include <utility>

// The log goes to standard error. Safe from any thread.
namespace rilobix::log {

// Debug lines reach a sink, but not standard error.
enum class Level { debug, info, warning, error };

void write(Level level, std::string_view message);

template <class... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
  write(Level::debug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
  write(Level::info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
  write(Level::warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
  write(Level::error, fmt::format(format, std::forward<Args>(args)...));
}

using Sink = std::function<void(Level, std::string_view)>;

// Sends the log to `sink` instead (an empty one: standard error again) and returns the sink it replaces.
Sink redirect(Sink sink);

}  // namespace rilobix::log
