#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <optional>

#include "app/app.h"
#include "app/content_folders.h"
#include "core/learner/player.h"
#include "engine/base/files.h"
#include "engine/base/worker.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "lesson_scene/dictionary/dictionary_screen.h"
#include "lesson_scene/dictionary/record_reading.h"
#include "support/folders.h"
#include "support/log_capture.h"

namespace rilobix {
namespace {

constexpr int kLargeRecord = 5000;
constexpr const char* kRecords[] = {"en-GB", "es-ES", "ar-AL", "ar-TU"};

std::string record_of(std::string_view language) {
  for (const auto& folder : built_in_content_folders()) {
    const auto file = folder / "dictionary" / fmt::format("{}.yaml", language);
    if (std::filesystem::exists(file)) return files::read(file);
  }
  throw std::runtime_error(fmt::format("the dictionary of {} is not built", language));
}

// Every record of the course, its themes grown in turn with copies of their words under new ids until it
// holds `words` rows of the tables (forms, such as a plural, count each); returns the rows that it held.
int grow_records(const TempFolder& content, int words) {
  const auto rows_of = [](const nlohmann::ordered_json& word) {
    return static_cast<int>(word["variants"].size());
  };
  int before = 0;
  for (const char* language : kRecords) {
    auto record = nlohmann::ordered_json::parse(record_of(language));
    auto& themes = record["themes"];
    std::vector<nlohmann::ordered_json> originals;
    int count = 0;
    for (const auto& theme : themes) {
      originals.push_back(theme["words"]);
      for (const auto& word : theme["words"]) count += rows_of(word);
    }
    before = count;
    for (int copy = 2; count < words; ++copy) {
      for (std::size_t t = 0; t < themes.size() && count < words; ++t) {
        for (auto word : originals[t]) {
          if (count >= words) break;
          const std::string id = fmt::format("{} {}", word["id"].get<std::string>(), copy);
          word["id"] = id;
          for (auto& variant : word["variants"]) {
            variant["id"] = id;
            variant["textFr"] = fmt::format("{} {}", variant["textFr"].get<std::string>(), copy);
          }
          count += rows_of(word);
          themes[t]["words"].push_back(std::move(word));
        }
      }
    }
    content.write(fmt::format("dictionary/{}.yaml", language), record.dump(1));
  }
  return before;
}

struct Seconds {
  double load = 0;
  double reading = 0;        // from the end of the load until the record is read
  double longest_frame = 0;  // while it is read
  double first_search = 0;
};

// The frame that loads the lesson, the frames that follow until its record is read, as a lesson plays before
// its first line, and the first search of its dictionary, which is that of the first subtitle line. The
// learner speaks `language`, or the new home's when it is null. `at_once` leaves out those frames, so that
// the search comes in the frame after the load, as in a lesson whose first line comes before its record is
// read: it then waits for the reading.
Seconds seconds_of_a_load(const char* lesson, const char* language, const TempFolder& home,
                          const TempFolder& content, bool at_once = false) {
  App app({.home = home.path(),
           .content = content.path(),
           .scene = "M1_MenuScene",
           .virtual_start = DateTime::from_civil(2026, 3, 14)});
  app.frame(0.016);
  if (language) {
    Player::self()->languageApp = language;
    Player::self()->changeLangue();
  }
  renderer().capture();
  const auto load = scenes().load(lesson);
  const auto start = std::chrono::steady_clock::now();
  app.frame(0.016);
  const auto loaded = std::chrono::steady_clock::now();
  if (!load->is_done()) throw std::runtime_error("the lesson did not load");
  const auto read = Pictionary::reading_thread().submit([] {});
  double longest_frame = 0;
  while (!at_once && !is_ready(read)) {
    const auto frame_start = std::chrono::steady_clock::now();
    app.frame(0.016);
    longest_frame = std::max(
        longest_frame, std::chrono::duration<double>(std::chrono::steady_clock::now() - frame_start).count());
  }
  const auto ready = std::chrono::steady_clock::now();
  find_component<DicoMenuScript>(Inactive::include)->SearchWordVariantsInAllThemesReversed("le chat dort");
  const auto searched = std::chrono::steady_clock::now();
  return {std::chrono::duration<double>(loaded - start).count(),
          std::chrono::duration<double>(ready - loaded).count(), longest_frame,
          std::chrono::duration<double>(searched - ready).count()};
}

// The frame that reads and sets up a lesson, with the course's dictionary records and with records of 5,000
// words, one after the other in each repetition; the time is the second's, and the growth is from the first
// to the second. Both take their records from a content folder of their own, so that only the records differ,
// and they take turns at coming first. After the larger load come the frames while its record is read, the
// longest of which is given, and the first search, which finds it read; a third load searches at once, with
// the ready forms that the first readings kept, and a fourth at once on a new home, which has none yet.
void LoadALessonOfLargeDictionaries(benchmark::State& state, const char* lesson, const char* language) {
  const LogCapture quiet;
  const TempFolder home, course, large;
  const int course_words = grow_records(course, 0);
  grow_records(large, kLargeRecord);
  seconds_of_a_load(lesson, language, home, course);
  double course_seconds = 0;
  double large_seconds = 0;
  double search_seconds = 0;
  double reading_seconds = 0;
  double longest_frame = 0;
  double at_once_seconds = 0;
  double new_home_seconds = 0;
  for (bool large_first = false; auto _ : state) {
    if (!large_first) course_seconds += seconds_of_a_load(lesson, language, home, course).load;
    const Seconds seconds = seconds_of_a_load(lesson, language, home, large);
    if (large_first) course_seconds += seconds_of_a_load(lesson, language, home, course).load;
    large_seconds += seconds.load;
    search_seconds += seconds.first_search;
    reading_seconds += seconds.reading;
    longest_frame = std::max(longest_frame, seconds.longest_frame);
    at_once_seconds += seconds_of_a_load(lesson, language, home, large, true).first_search;
    new_home_seconds += seconds_of_a_load(lesson, language, TempFolder(), large, true).first_search;
    state.SetIterationTime(seconds.load);
    large_first = !large_first;
  }
  state.counters["course_words"] = course_words;
  state.counters["course_load_ms"] = {course_seconds * 1000, benchmark::Counter::kAvgIterations};
  state.counters["growth_%"] = (large_seconds / course_seconds - 1) * 100;
  state.counters["first_search_ms"] = {search_seconds * 1000, benchmark::Counter::kAvgIterations};
  state.counters["reading_ms"] = {reading_seconds * 1000, benchmark::Counter::kAvgIterations};
  state.counters["longest_frame_ms"] = longest_frame * 1000;
  state.counters["first_search_at_once_ms"] = {at_once_seconds * 1000, benchmark::Counter::kAvgIterations};
  state.counters["first_search_new_home_ms"] = {new_home_seconds * 1000, benchmark::Counter::kAvgIterations};
}
BENCHMARK_CAPTURE(LoadALessonOfLargeDictionaries, M1_L1, "M1_L1", nullptr)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
// A French-speaking learner, for whom no record is named after the language.
BENCHMARK_CAPTURE(LoadALessonOfLargeDictionaries, M1_L1 / fr - FR, "M1_L1", "fr-FR")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

}  // namespace
}  // namespace rilobix
