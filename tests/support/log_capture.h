#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace rilobix {

// Collects the log while it lives. An error that the test did not take fails the test, and a failed test
// prints the end of its log.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  // Every line so far, each ended by a line feed.
  std::string text() const;
  bool contains(std::string_view part) const { return count(part) > 0; }
  int count(std::string_view part) const;

  // The errors since the last call, one per line; they no longer fail the test.
  std::string take_errors();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::string errors_;
  log::Sink previous_;
};

}  // namespace rilobix
