#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/worker.h"

namespace rilobix {

// Writes JPEG frames and their list for ffmpeg's concat reader, on a thread of the lowest priority.
// Destroying it waits until all are written. A failure is logged, and the rest of that recording is dropped.
class FrameWriter {
 public:
  static constexpr const char* kListName = "frame_durations.txt";

  FrameWriter();
  ~FrameWriter() { wait(); }

  // These return at once, and take effect in the order they were called.
  void begin(std::filesystem::path folder);
  void add(int number, std::shared_ptr<const std::string> jpeg, float seconds);
  void end(std::string log_line);

  void wait();

 private:
  void write(int number, const std::string& jpeg, float seconds) const;

  // The worker's alone.
  std::filesystem::path folder_;
  bool failed_ = false;

  Worker worker_;
};

}  // namespace rilobix
