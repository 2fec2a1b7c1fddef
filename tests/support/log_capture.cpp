/*
 * Puts its own sink in front of the log and gives the former one back at the end. The sink and the
 * readers share the lines and errors under one mutex.
 */
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/text.h"

namespace rilobix {

LogCapture::LogCapture() {
  // The sink holds `this`, so the object must stay at its address while it is installed.
  previous_ = log::redirect([this](log::Level level, std::string_view message) {
    const std::scoped_lock lock(mutex_);
    lines_.emplace_back(message);
    if (level == log::Level::error) errors_.append(message).append("\n");
  });
}

LogCapture::~LogCapture() {
  constexpr std::size_t kLinesShown = 30;
  log::redirect(std::move(previous_));
  if (!errors_.empty()) ADD_FAILURE() << "Unexpected errors in the log:\n" << errors_;
  // ADD_FAILURE above already counts here, so an untaken error prints the last 30 lines too.
  if (testing::Test::HasFailure() && !lines_.empty()) {
    fmt::print(stderr, "End of the log:\n{}\n",
               text::join(std::span(lines_).last(std::min(kLinesShown, lines_.size())), "\n"));
  }
}

std::string LogCapture::text() const {
  const std::scoped_lock lock(mutex_);
  return lines_.empty() ? "" : text::join(lines_, "\n") + "\n";
}

int LogCapture::count(std::string_view part) const {
  const std::scoped_lock lock(mutex_);
  return static_cast<int>(
      std::ranges::count_if(lines_, [&](const auto& line) { return text::contains(line, part); }));
}

std::string LogCapture::take_errors() {
  const std::scoped_lock lock(mutex_);
  // Leaves errors_ empty for the destructor, while lines_ still holds the same messages.
  return std::exchange(errors_, {});
}

}  // namespace rilobix
