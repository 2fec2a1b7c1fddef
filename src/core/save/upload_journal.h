#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/user_data.h"
#include "engine/base/worker.h"
#include "engine/scene/routine.h"

// What the server has accepted of a profile since its file was last written, one short line a record, in a
// small file beside it. Writing the whole profile for each record would cost the whole file each time;
// writing it once a session would send a session's records again after a kill. So each accepted record is
// written after the last and synced, off the main thread, before the next request goes, and a reading of the
// profile folds the journal into it. The journal starts again each time the upload writes the profile.
//
// A line is its fields, each percent-escaped, separated by tabs, and a checksum: a kill may cut the last line
// short, and a cut or damaged line ends what is read, never the profile; the next line is written over it.
// Zeros follow the lines: the room that a run holds.
namespace rilobix::UploadJournal {

// One accepted record: its kind and the fields that find it again and hold what the server gave back.
// Not an aggregate, so that coroutines may take it by value.
struct Mark {
  Mark() = default;
  explicit Mark(std::vector<std::string> fields) : fields(std::move(fields)) {}
  std::vector<std::string> fields;
  bool operator==(const Mark&) const = default;
};

// The kinds. The session log's marks name their records by dates and names, which a record keeps for life.
inline constexpr std::string_view kSession = "session";  // start, finish, session id, user id
inline constexpr std::string_view kModule = "module";    // session start, finish, name, start, module id
inline constexpr std::string_view kLesson =
    "lesson";  // session start, finish, module name, start, name, start
// The score tree's: a module or a lesson with all its activities, that the last sent tree now holds; a
// lesson whose activities are still owed, with the user id that they need; and such an activity.
inline constexpr std::string_view kScoreModule = "score-module";             // name, figures
inline constexpr std::string_view kScoreLesson = "score-lesson";             // module, name, figures
inline constexpr std::string_view kScoreLessonOwing = "score-lesson-owing";  // module, name, figures, user id
inline constexpr std::string_view kScoreActivity = "score-activity";  // module, lesson, name, figures, type

std::string encode(const Mark& mark);
// The marks up to the first line that is cut short or damaged.
std::vector<Mark> decode(std::string_view bytes);

// The figures of a score node as a mark holds them, exactly; an activity's type goes in a field of its own.
std::string figures(const moduleElement& node);
std::string figures(const lessonElement& node);
std::string figures(const questionElement& node);

std::filesystem::path file_of(std::string_view name);
// The profile's marks as they stand on disk; none when there is no journal or it cannot be read.
std::vector<Mark> read(std::string_view name);

// Puts the marks into the profile: the ids and the flags of its records, and the last sent tree. A mark
// whose record is gone is passed over, and a mark folded twice changes nothing.
void fold(const std::vector<Mark>& marks, Profile& profile);
// The score lessons whose activities are still owed, and those activities, which the last sent tree does not
// hold yet: what a fold leaves.
std::vector<Mark> owing(const std::vector<Mark>& marks);

// Proves that marks can be written: creates the journal and holds room in it with a real write, synced.
// False, with the reason in the log, on a disk that refuses it.
TaskOf<bool> hold_room(std::string name);
// Writes the mark after the whole lines, and syncs it, off the main thread. False when the disk refused it.
TaskOf<bool> append(std::string name, Mark mark);
// After the profile was written with everything folded in: keeps only what a fold leaves.
TaskOf<bool> restart(std::string name);
// With the profile.
void remove(std::string_view name);

// The thread that the journals are written on, one job after another, so that a profile's marks keep their
// order. Destroying it waits for every mark that was handed over: the app's teardown does.
struct Writer {
  Writer() = default;
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  Worker thread;
};

}  // namespace rilobix::UploadJournal
