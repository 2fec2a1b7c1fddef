#include "lesson_scene/dictionary/record_reading.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>
#include <tuple>

#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/base/worker.h"
#include "engine/scene/type.h"
#include "lesson_scene/dictionary/ready_form.h"
#include "lesson_scene/lesson_scene_state.h"

namespace rilobix::Pictionary {
namespace {

constexpr std::string_view kLanguage = "language";
// Far more than a record of the course's size takes in its ready form.
constexpr std::uintmax_t kLargestReadyForm = 64 << 20;

// A record's file, and where its ready form is kept: nowhere when the home keeps no cache.
struct Source {
  AssetFile file;
  std::filesystem::path absolute;
  std::filesystem::path ready;

  Source(const AssetFile& file, const std::filesystem::path& cache)
      : file(file),
        absolute(std::filesystem::absolute(file.path)),
        ready(cache.empty() ? std::filesystem::path() : ready_form::path_in(cache, absolute)) {}
};

// All but the language.
struct Read {
  std::shared_ptr<LangDic> record;
  std::optional<Node> language;
  std::shared_ptr<const WordIndex> index;
};

// The ready form's bytes, or none when there is none yet or it cannot be read: it is then made again.
std::string ready_bytes(const Source& source) {
  if (source.ready.empty()) return {};
  try {
    return files::read_at_most(source.ready, kLargestReadyForm, "a ready record").bytes;
  } catch (const std::exception&) {
    return {};
  }
}

// A reference to a language asset, as the ready form keeps it.
std::optional<Node> language_node(const std::string& reference, const std::string& file) {
  if (reference.empty()) return std::nullopt;
  std::string quoted = "\"";
  for (const char c : reference) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return Node::parse(quoted + '"', file);
}

void keep(const Source& source, const Read& read, const files::Stamp& stamp) {
  if (source.ready.empty() || (read.language && !read.language->is_scalar())) return;
  const std::string reference = read.language ? read.language->as_text() : "";
  if (std::ranges::any_of(reference, [](char c) { return static_cast<unsigned char>(c) < 0x20; })) return;
  try {
    std::filesystem::create_directories(source.ready.parent_path());
    files::write(source.ready,
                 ready_form::encode({*read.record, reference, read.index->made()}, source.absolute, stamp));
  } catch (const std::exception& failure) {
    log::warning("the ready form of {} is not kept: {}", source.file.id, failure.what());
  }
}

// From the YAML file, with its index, and keeps its ready form.
Read parsed(const Source& source) {
  // Before the reading, so that a change during it shows at the next.
  const std::optional<files::Stamp> stamp = files::stamp_of(source.file.path);
  const Node root = source.file.yaml();
  Read read{.record = std::make_shared<LangDic>()};
  const TypeInfo& type = type_of<LangDic>();
  ReadContext outside_a_scene;
  for (const Node& entry : root.entries()) {
    if (entry.key() == kLanguage) {
      read.language = entry;
    } else {
      type.field(entry.key(), entry).read(read.record.get(), entry, outside_a_scene);
    }
  }
  read.index = std::make_shared<const WordIndex>(read.record);
  if (stamp) keep(source, read, *stamp);
  return read;
}

Read read_apart(const Source& source) {
  const std::optional<files::Stamp> stamp = files::stamp_of(source.file.path);
  if (auto ready = stamp ? ready_form::decode(ready_bytes(source), source.absolute, *stamp) : std::nullopt) {
    try {
      const auto record = std::make_shared<LangDic>(std::move(ready->record));
      return {record, language_node(ready->language, source.file.id),
              std::make_shared<const WordIndex>(record, std::move(ready->index))};
    } catch (const Error&) {
      // An index that does not fit its record: the form is made again.
    }
  }
  return parsed(source);
}

std::optional<Node> read_language(const Source& source) {
  const std::optional<files::Stamp> stamp = files::stamp_of(source.file.path);
  if (const auto ready =
          stamp ? ready_form::language_in(ready_bytes(source), source.absolute, *stamp) : std::nullopt)
    return language_node(*ready, source.file.id);
  return parsed(source).language;
}

// Described here, so that the other thread only reads the descriptions.
void describe_records() {
  type_of<LangDic>();
  type_of<Theme>();
  type_of<Word>();
  type_of<wordVariant>();
}

// Runs `reading` on the thread of the records, unless nobody waits for it by its turn; what it gives comes
// from the shared future.
template <class Result>
std::pair<std::shared_ptr<bool>, std::shared_future<Result>> begin(std::function<Result()> reading) {
  describe_records();
  const auto wanted = std::make_shared<bool>(true);
  std::shared_future<Result> result = reading_thread().submit(
      [reading = std::move(reading), still_wanted = std::weak_ptr(wanted)]() -> Result {
        if (still_wanted.expired()) return {};
        return reading();
      });
  return {wanted, std::move(result)};
}

}  // namespace

Worker& reading_thread() {
  std::optional<Worker>& reader = lesson_scene_state().dictionary_reader;
  if (!reader) reader.emplace();
  return *reader;
}

std::function<std::shared_ptr<LangDic>()> read_ahead(const AssetFile& file, Indexed indexed) {
  auto [wanted, reading] =
      begin<Read>([source = Source(file, folders().cache)] { return read_apart(source); });
  return [file, wanted, reading = std::move(reading),
          indexed = std::move(indexed)]() -> std::shared_ptr<LangDic> {
    try {
      const Read& read = reading.get();
      if (read.language) read.record->language = read_value<Language>(*read.language);
      read.record->name = file.path.stem().string();
      indexed(read.index);
      return read.record;
    } catch (const std::exception& failure) {
      Assets::report_failure(file, failure);
      return nullptr;
    }
  };
}

LanguageReading::LanguageReading(const AssetFile& file) : file_(file) {
  std::tie(wanted_, reading_) =
      begin<std::optional<Node>>([source = Source(file, folders().cache)] { return read_language(source); });
}

bool LanguageReading::done() const {
  return reading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Language LanguageReading::language() const {
  try {
    const std::optional<Node>& language = reading_.get();
    return language ? read_value<Language>(*language) : nullptr;
  } catch (const std::exception& failure) {
    Assets::report_failure(file_, failure);
    return nullptr;
  }
}

}  // namespace rilobix::Pictionary
