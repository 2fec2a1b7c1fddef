/*
 * Loads a whole recording from the assets when a reader is built, then hands out its lines by a
 * moving index. A missing file leaves no lines, so the first next_line already gives nothing.
 */
#include "lesson_scene/performance/recording_reader.h"

#include "engine/base/text.h"
#include "engine/scene/assets.h"
#include "lesson_scene/lesson_scene_state.h"

namespace rilobix {
namespace {

struct SharedRecording {
  std::string name = kDefaultRecording;
};

}  // namespace

std::string& shared_recording_name() { return lesson_scene_state().shared_recording; }

RecordingReader::RecordingReader(const std::string& file_name) {
  const auto file = assets().find<TextAsset>(kRecordingsFolder + file_name + ".txt");
  found_ = file != nullptr;
  if (file) lines_ = text::lines(file->text);
}

std::optional<std::string> RecordingReader::next_line() {
  // The index never passes the size, so further calls keep giving nothing. An empty line is
  // different: it comes back as an empty string.
  if (next_ == lines_.size()) return std::nullopt;
  return lines_[next_++];
}

}  // namespace rilobix
