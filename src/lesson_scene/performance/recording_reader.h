#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rilobix {

inline constexpr const char* kDefaultRecording = "Rec_neutre";
inline constexpr const char* kRecordingsFolder = "Resources/";

// The recording that the body player starts with and the development face player reads, for the whole app.
std::string& shared_recording_name();

// Hands out the lines of a recording one by one.
class RecordingReader {
 public:
  // Has no lines.
  RecordingReader() = default;
  // So has a file that is missing.
  explicit RecordingReader(const std::string& file_name);

  bool found() const { return found_; }
  // Nothing at the end.
  std::optional<std::string> next_line();

 private:
  bool found_ = false;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

}  // namespace rilobix
