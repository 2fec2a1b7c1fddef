#include "core/save/upload_journal.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>

#include "core/core_state.h"
#include "core/records/find_named.h"
#include "core/save/save_system.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/prompt_waits.h"
#include "engine/base/text.h"
#include "engine/base/worker.h"

namespace rilobix::UploadJournal {
namespace {

namespace fs = std::filesystem;

// A session's marks take a few kilobytes; a journal starts again with each write of its profile.
constexpr std::uintmax_t kLargestJournal = 1 << 20;
// What a run holds in the journal before its first request, so that its marks find room on a disk that
// fills meanwhile: a hundred lines or so.
constexpr off_t kRoom = 16 << 10;

// FNV-1a, which tells a line that a kill or the disk damaged.
std::string checksum(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (const unsigned char byte : bytes) hash = (hash ^ byte) * 16777619u;
  return fmt::format("{:08x}", hash);
}

std::string escaped(std::string_view field) {
  std::string out;
  for (const char c : field) {
    if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
      fmt::format_to(std::back_inserter(out), "%{:02X}", static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> unescaped(std::string_view field) {
  std::string out;
  for (std::size_t at = 0; at < field.size(); ++at) {
    if (field[at] != '%') {
      out += field[at];
      continue;
    }
    unsigned value = 0;
    if (at + 2 >= field.size()) return std::nullopt;
    const auto [end, failure] = std::from_chars(field.data() + at + 1, field.data() + at + 3, value, 16);
    if (failure != std::errc() || end != field.data() + at + 3) return std::nullopt;
    out += static_cast<char>(value);
    at += 2;
  }
  return out;
}

std::string bits(float value) { return fmt::format("{:08x}", std::bit_cast<std::uint32_t>(value)); }

// The numbers of `figures`, in order, or none when they are not as many or not numbers.
std::optional<std::vector<std::uint32_t>> numbers(std::string_view figures, std::size_t count) {
  std::vector<std::uint32_t> values;
  for (const std::string& part : text::split(figures, ",")) {
    std::uint32_t value = 0;
    const auto [end, failure] = std::from_chars(part.data(), part.data() + part.size(), value, 16);
    if (part.empty() || failure != std::errc() || end != part.data() + part.size()) return std::nullopt;
    values.push_back(value);
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

// Score, right and wrong answers, then the node's own.
bool set_counts(element& node, const std::vector<std::uint32_t>& values) {
  node.score = std::bit_cast<float>(values[0]);
  node.nbreCorrectAnswers = std::bit_cast<std::int32_t>(values[1]);
  node.nbreWrongAnswers = std::bit_cast<std::int32_t>(values[2]);
  return true;
}
std::string counts(const element& node) {
  return fmt::format("{},{:x},{:x}", bits(node.score), std::bit_cast<std::uint32_t>(node.nbreCorrectAnswers),
                     std::bit_cast<std::uint32_t>(node.nbreWrongAnswers));
}

template <class Node>
bool set_figures(Node& node, std::string_view figures) {
  constexpr bool kWithProgress = !std::is_same_v<Node, questionElement>;
  const auto values = numbers(figures, kWithProgress ? 5 : 3);
  if (!values) return false;
  set_counts(node, *values);
  if constexpr (std::is_same_v<Node, moduleElement>) {
    node.moduleProgress = std::bit_cast<float>((*values)[3]);
    node.moduleDuration = std::bit_cast<float>((*values)[4]);
  } else if constexpr (std::is_same_v<Node, lessonElement>) {
    node.lessonProgress = std::bit_cast<float>((*values)[3]);
    node.lessonDuration = std::bit_cast<float>((*values)[4]);
  }
  return true;
}

template <class List>
auto& named_or_new(List& list, std::string_view name) {
  if (auto* found = find_named(list, &element::name, name)) return *found;
  auto& node = list.emplace_back();
  node.name = std::string(name);
  return node;
}

// A record takes the first mark of its kind that names it and is not yet sent: records of equal dates and
// names take theirs in order, and a mark folded twice finds none the second time.
bool is_named(const gamePlaySession& session, const Mark& mark) {
  return session.startTime == mark.fields[1] && session.finishDate == mark.fields[2];
}
bool is_named(const moduleHistory& played, const Mark& mark) {
  return played.moduleName == mark.fields[3] && played.startTime == mark.fields[4];
}

void fold_session_mark(const Mark& mark, Profile& profile) {
  const auto& f = mark.fields;
  for (gamePlaySession& session : profile.sessions) {
    if (!is_named(session, mark)) continue;
    if (f[0] == kSession) {
      if (session.isSent) continue;
      session.isSent = true;
      session.sessionID = f[3];
      session.userID = f[4];
      return;
    }
    for (moduleHistory& played : session.modulesPlayed) {
      if (!is_named(played, mark)) continue;
      if (f[0] == kModule) {
        if (played.isSent) continue;
        played.isSent = true;
        played.moduleID = f[5];
        return;
      }
      for (lessonHistory& lesson : played.lessons_histories) {
        if (lesson.lessonName == f[5] && lesson.startDate == f[6] && !lesson.isSent) {
          lesson.isSent = true;
          return;
        }
      }
    }
  }
}

// How many fields each kind has, its own name included.
std::size_t fields_of(std::string_view kind) {
  static const std::map<std::string_view, std::size_t> kFields = {
      {kSession, 5},     {kModule, 6},           {kLesson, 7},       {kScoreModule, 3},
      {kScoreLesson, 4}, {kScoreLessonOwing, 5}, {kScoreActivity, 6}};
  const auto found = kFields.find(kind);
  return found == kFields.end() ? 0 : found->second;
}

// The marks up to the first line that is cut short or damaged, and the bytes that their lines take.
struct WholeLines {
  std::vector<Mark> marks;
  std::size_t length = 0;
};
WholeLines whole_lines(std::string_view bytes) {
  WholeLines read;
  for (std::size_t end = bytes.find('\n', read.length); end != bytes.npos;
       end = bytes.find('\n', read.length)) {
    const std::string_view line = bytes.substr(read.length, end - read.length);
    const std::size_t last = line.rfind('\t');
    if (last == line.npos || checksum(line.substr(0, last + 1)) != line.substr(last + 1)) break;
    Mark mark;
    bool whole = true;
    for (const std::string& field : text::split(line.substr(0, last), "\t")) {
      const auto value = unescaped(field);
      whole = whole && value;
      if (value) mark.fields.push_back(*value);
    }
    if (!whole || mark.fields.empty() || fields_of(mark.fields[0]) != mark.fields.size()) break;
    read.marks.push_back(std::move(mark));
    read.length = end + 1;
  }
  return read;
}

std::string line_of(const Mark& mark) {
  std::string line;
  for (const std::string& field : mark.fields) line += escaped(field) + '\t';
  return line + checksum(line) + '\n';
}

// The lines of what a fold leaves, in order: of each score lesson whose activities are owed, its last owing
// line and the activities after it.
std::map<std::pair<std::string, std::string>, std::vector<Mark>> owed_lessons(
    const std::vector<Mark>& marks) {
  std::map<std::pair<std::string, std::string>, std::vector<Mark>> owed;
  for (const Mark& mark : marks) {
    const auto& f = mark.fields;
    if (f[0] == kScoreLessonOwing) {
      owed[{f[1], f[2]}] = {mark};
    } else if (f[0] == kScoreLesson) {
      owed.erase({f[1], f[2]});
    } else if (f[0] == kScoreActivity) {
      if (const auto lesson = owed.find({f[1], f[2]}); lesson != owed.end()) lesson->second.push_back(mark);
    }
  }
  return owed;
}

// Errors that the log gives with the journal's path.
Error failure(std::string_view what, const fs::path& file) {
  return Error("{}: cannot {}: {}", file.string(), what, std::strerror(errno));
}

// A journal open for its marks. They are written in place, over the room that `hold` wrote past them, not
// appended: a sync then writes the one block that the line changed, where an append also changes the file's
// size and its blocks, which costs the file system's own journal a commit at every mark: twice the writes of
// the disk, which a slow one counts.
class Journal {
 public:
  explicit Journal(const fs::path& file)
      : file_(file), handle_(::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644)) {
    if (handle_ < 0) throw failure("open", file);
  }
  ~Journal() { ::close(handle_); }
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  off_t size() const {
    struct stat status {};
    if (::fstat(handle_, &status) != 0) throw failure("find the size of", file_);
    return status.st_size;
  }
  // Where the whole lines end: a line that a kill or a power cut left cut short, and the room, come after.
  off_t end_of_marks() const {
    std::string bytes(static_cast<std::size_t>(std::min<off_t>(size(), kLargestJournal)), '\0');
    std::size_t read = 0;
    while (read < bytes.size()) {
      const ssize_t got =
          ::pread(handle_, bytes.data() + read, bytes.size() - read, static_cast<off_t>(read));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw failure("read", file_);
      if (got == 0) break;
      read += static_cast<std::size_t>(got);
    }
    bytes.resize(read);
    return static_cast<off_t>(whole_lines(bytes).length);
  }
  void write(std::string_view bytes, off_t at) const {
    while (!bytes.empty()) {
      const ssize_t written = ::pwrite(handle_, bytes.data(), bytes.size(), at);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) throw failure("write", file_);
      bytes.remove_prefix(static_cast<std::size_t>(written));
      at += written;
    }
  }
  void sync() const {
    if (files::system_calls().sync_data(handle_) != 0) throw failure("sync", file_);
  }
  int handle() const { return handle_; }

 private:
  fs::path file_;
  int handle_;
};

void sync_folder(const fs::path& folder) {
  const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) throw failure("open", folder);
  const int synced = ::fsync(handle);
  ::close(handle);
  if (synced != 0) throw failure("sync", folder);
}

// Runs the job on the journals' thread while frames go on; false, with the reason in the log, when it threw.
TaskOf<bool> off_the_main_thread(std::function<void()> job) {
  auto done = core_state().saves.journal_writer.thread.submit([job = std::move(job)]() -> std::string {
    try {
      job();
      return "";
    } catch (const std::exception& failure) {
      return failure.what();
    }
  });
  // On a virtual clock the write takes no time of its own, as a prompt reply takes none: the frames wait.
  if (app_clock().is_virtual()) {
    done.wait();
  } else {
    // A line and its sync take a fraction of a millisecond on a calm disk: waiting that long lets the run
    // send its next request in this frame rather than a later one, and a disk that is slower holds the frame
    // no longer than its share of such waits.
    prompt_waits::wait([&done](std::chrono::microseconds patience) {
      return done.wait_for(patience) == std::future_status::ready;
    });
  }
  const std::function<bool()> written = [&done] { return is_ready(done); };
  co_await until(written);
  const std::string failed = done.get();
  if (!failed.empty()) log::warning("the marks of the uploads cannot be written: {}", failed);
  co_return failed.empty();
}

}  // namespace

Writer::~Writer() {
  thread.submit([] {}).wait();
}

std::string encode(const Mark& mark) { return line_of(mark); }

std::vector<Mark> decode(std::string_view bytes) { return whole_lines(bytes).marks; }

std::string figures(const moduleElement& node) {
  return fmt::format("{},{},{}", counts(node), bits(node.moduleProgress), bits(node.moduleDuration));
}
std::string figures(const lessonElement& node) {
  return fmt::format("{},{},{}", counts(node), bits(node.lessonProgress), bits(node.lessonDuration));
}
std::string figures(const questionElement& node) { return counts(node); }

fs::path file_of(std::string_view name) {
  return SaveSystem::journals_folder() / fs::path(std::string(name));
}

std::vector<Mark> read(std::string_view name) {
  if (!SaveSystem::is_valid_name(name)) return {};
  const fs::path file = file_of(name);
  if (std::error_code missing; !fs::exists(fs::symlink_status(file, missing))) return {};
  try {
    return decode(
        files::read_at_most(file, kLargestJournal, "a journal of uploads", files::Links::refuse).bytes);
  } catch (const std::exception& failure) {
    log::warning("the marks of the uploads are left out: {}", failure.what());
    return {};
  }
}

void fold(const std::vector<Mark>& marks, Profile& profile) {
  std::vector<moduleElement>& sent = profile.oldPlayerModulesAndLessonsAndQuestionsScores;
  // The activities of a lesson whose own mark is still to come.
  std::map<std::pair<std::string, std::string>, std::vector<const Mark*>> activities;
  for (const Mark& mark : marks) {
    const auto& f = mark.fields;
    if (f[0] == kSession || f[0] == kModule || f[0] == kLesson) {
      fold_session_mark(mark, profile);
    } else if (f[0] == kScoreModule) {
      set_figures(named_or_new(sent, f[1]), f[2]);
    } else if (f[0] == kScoreLessonOwing) {
      activities[{f[1], f[2]}].clear();
    } else if (f[0] == kScoreActivity) {
      activities[{f[1], f[2]}].push_back(&mark);
    } else if (f[0] == kScoreLesson) {
      lessonElement& lesson = named_or_new(named_or_new(sent, f[1]).lessonsElements, f[2]);
      set_figures(lesson, f[3]);
      for (const Mark* activity : activities[{f[1], f[2]}]) {
        questionElement& question = named_or_new(lesson.questionsElements, activity->fields[3]);
        set_figures(question, activity->fields[4]);
        question.questionType = activity->fields[5];
      }
      activities.erase({f[1], f[2]});
    }
  }
}

std::vector<Mark> owing(const std::vector<Mark>& marks) {
  std::vector<Mark> left;
  for (auto& [lesson, lines] : owed_lessons(marks)) std::ranges::move(lines, std::back_inserter(left));
  return left;
}

namespace {

// Writes zeros past the end of the marks, up to the room, so that the marks that follow go into blocks that
// the file already has, and syncs them. Zeros end what is read, as a cut line does.
void hold(const Journal& journal) {
  const off_t size = journal.size();
  const off_t room_end = journal.end_of_marks() + kRoom;
  if (size < room_end) journal.write(std::string(static_cast<std::size_t>(room_end - size), '\0'), size);
  journal.sync();
}

// The journal, made with its folder where they are missing, and synced into them.
std::unique_ptr<Journal> opened(const fs::path& file) {
  std::error_code ignored;
  const bool made = fs::create_directory(file.parent_path(), ignored);
  const bool existed = fs::exists(fs::symlink_status(file, ignored));
  auto journal = std::make_unique<Journal>(file);
  if (made) sync_folder(file.parent_path().parent_path());
  if (!existed) sync_folder(file.parent_path());
  return journal;
}

}  // namespace

TaskOf<bool> hold_room(std::string name) {
  const fs::path file = file_of(name);
  std::function<void()> job = [file] { hold(*opened(file)); };
  co_return co_await off_the_main_thread(std::move(job));
}

TaskOf<bool> append(std::string name, Mark mark) {
  const fs::path file = file_of(name);
  std::function<void()> job = [file, line = line_of(mark)] {
    const auto journal = opened(file);
    journal->write(line, journal->end_of_marks());
    journal->sync();
  };
  co_return co_await off_the_main_thread(std::move(job));
}

TaskOf<bool> restart(std::string name) {
  const fs::path file = file_of(name);
  std::string left;
  for (const Mark& mark : owing(read(name))) left += line_of(mark);
  std::function<void()> job = [file, left = std::move(left)] {
    // Whole or not at all: what is owed must outlast a kill.
    if (!left.empty()) files::write(file, left);
    const auto journal = opened(file);
    if (left.empty() && ::ftruncate(journal->handle(), 0) != 0) throw failure("empty", file);
    hold(*journal);
  };
  co_return co_await off_the_main_thread(std::move(job));
}

void remove(std::string_view name) {
  std::error_code failed;
  if (SaveSystem::is_valid_name(name) && !fs::remove(file_of(name), failed) && failed)
    log::warning("the marks of the uploads of {} stay: {}", name, failed.message());
}

}  // namespace rilobix::UploadJournal
