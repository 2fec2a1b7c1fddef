#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/state.h"
#include "engine/base/worker.h"
#include "lesson_scene/dictionary/table_import.h"
#include "lesson_scene/performance/recording_reader.h"

namespace rilobix {

// What the lesson scenes keep for one run of the app, beside their components.
struct LessonSceneState {
  static constexpr std::string_view kSubsystem = "lesson scene";

  // The recording that the performances read, by name.
  std::string shared_recording = kDefaultRecording;
  // Where the dictionary's tables keep each column, as the last header placed them.
  Pictionary::Columns dictionary_columns;
  // Reads the dictionaries ahead of their first search; started with the first. Last, so that it is stopped
  // first.
  std::optional<Worker> dictionary_reader;
};

LessonSceneState& lesson_scene_state();

}  // namespace rilobix
